#include "style.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>

namespace art::style {

namespace {

const QString kCjkFamily = QStringLiteral("WenQuanYi Micro Hei");

// Makes sure the CJK family is known; returns the family name to use.
const QString& cjkFamily() {
    static const QString family = [] {
        if (QFontDatabase::families().contains(kCjkFamily))
            return kCjkFamily;
        // fontconfig may not list it (an unusual font path): load the file directly.
        const QStringList candidates = {
            QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"),
            QStringLiteral("/usr/share/fonts/wqy-microhei/wqy-microhei.ttc"),
        };
        for (const QString& file : candidates) {
            const int id = QFontDatabase::addApplicationFont(file);
            if (id >= 0) {
                const QStringList fams = QFontDatabase::applicationFontFamilies(id);
                if (fams.contains(kCjkFamily))
                    return kCjkFamily;
                if (!fams.isEmpty())
                    return fams.first();
            }
        }
        return kCjkFamily;  // let Qt substitute; cjkFontAvailable() reports the problem
    }();
    return family;
}

QFont pixelFont(const QString& family, int pixelSize, bool bold) {
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

} // namespace

QFont cjkFont(int pixelSize, bool bold) { return pixelFont(cjkFamily(), pixelSize, bold); }

QFont latinFont(int pixelSize, bool bold) {
    static const QString family = [] {
        const QStringList fams = QFontDatabase::families();
        for (const char* name : {"DejaVu Sans", "Liberation Sans", "Noto Sans"})
            if (fams.contains(QString::fromLatin1(name)))
                return QString::fromLatin1(name);
        return cjkFamily();
    }();
    return pixelFont(family, pixelSize, bold);
}

bool cjkFontAvailable() {
    const QFontInfo info(cjkFont(12));
    return info.family().compare(kCjkFamily, Qt::CaseInsensitive) == 0;
}

QImage requireCjk(const QImage& img) {
    if (cjkFontAvailable())
        return img;
    static bool told = false;
    if (!told) {
        std::fprintf(stderr, "gen_artwork: the font \"%s\" is not installed (package fonts-wqy-microhei)\n",
                     qPrintable(kCjkFamily));
        told = true;
    }
    return QImage();
}

QImage newImage(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void prepare(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QRectF crisp(int x, int y, int w, int h) { return QRectF(x + 0.5, y + 0.5, w - 1, h - 1); }

QColor mix(const QColor& a, const QColor& b, double t) {
    t = qBound(0.0, t, 1.0);
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t,
                            a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

void glossyPanel(QPainter& p, const QRectF& r, qreal radius, const QColor& base, bool withGloss) {
    p.save();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, base.lighter(112));
    g.setColorAt(1.0, base.darker(108));
    p.setPen(QPen(base.darker(140), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
    if (withGloss) {
        // Gloss: a white sheen over the upper part, fading downwards.
        QRectF gl = r.adjusted(2, 2, -2, -r.height() * 0.5);
        QLinearGradient s(gl.topLeft(), gl.bottomLeft());
        s.setColorAt(0.0, QColor(255, 255, 255, 150));
        s.setColorAt(1.0, QColor(255, 255, 255, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(s);
        const qreal gr = qMax<qreal>(0, radius - 2);
        p.drawRoundedRect(gl, gr, gr);
    }
    // Inner light line along the top edge.
    p.setPen(QPen(QColor(255, 255, 255, 110), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), qMax<qreal>(0, radius - 1), qMax<qreal>(0, radius - 1));
    p.restore();
}

void drawButton(QPainter& p, const QRectF& r, const QString& caption, const QColor& base,
                const QFont& font, bool pressed) {
    p.save();
    const qreal rad = qMin<qreal>(6, r.height() / 3);
    // Shadow under the button.
    if (!pressed) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 45));
        p.drawRoundedRect(r.translated(0, 1.5), rad, rad);
    }
    const QRectF body = pressed ? r.translated(0, 1) : r;
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0.0, pressed ? base.darker(105) : base.lighter(125));
    g.setColorAt(0.5, base);
    g.setColorAt(1.0, base.darker(pressed ? 105 : 118));
    p.setPen(QPen(base.darker(150), 1));
    p.setBrush(g);
    p.drawRoundedRect(body, rad, rad);
    p.setPen(QPen(QColor(255, 255, 255, pressed ? 40 : 120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body.adjusted(1, 1, -1, -1), rad - 1, rad - 1);
    if (!caption.isEmpty())
        drawCaption(p, body, Qt::AlignCenter, caption, font, pal::white, base.darker(170));
    p.restore();
}

void drawKeycap(QPainter& p, const QRectF& r, const QString& label, const QFont& font,
                const QColor& accent) {
    p.save();
    const bool tinted = accent.isValid();
    const QColor side = tinted ? accent.darker(115) : pal::keySide;
    const QColor rim = tinted ? accent.darker(160) : pal::keyRim;
    const QColor top = tinted ? accent.lighter(135) : pal::keyFace;
    const qreal rad = qMin<qreal>(4, r.width() / 5);
    p.setPen(QPen(rim, 1));
    p.setBrush(side);
    p.drawRoundedRect(r, rad, rad);
    // The key's top: inset more at the bottom, as light falls from above.
    const qreal inset = qMax<qreal>(1.5, r.width() / 9);
    QRectF t = r.adjusted(inset, inset * 0.6, -inset, -inset * 1.6);
    QLinearGradient g(t.topLeft(), t.bottomLeft());
    g.setColorAt(0.0, top.lighter(104));
    g.setColorAt(1.0, mix(top, side, 0.35));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(t, rad * 0.7, rad * 0.7);
    if (!label.isEmpty()) {
        p.setFont(font);
        p.setPen(tinted ? accent.darker(200) : pal::ink);
        p.drawText(t, Qt::AlignCenter, label);
    }
    p.restore();
}

void drawCaption(QPainter& p, const QRectF& r, int flags, const QString& text, const QFont& font,
                 const QColor& color, const QColor& shadow, QPointF shadowOffset) {
    p.save();
    p.setFont(font);
    if (shadow.isValid() && shadow.alpha() > 0) {
        p.setPen(shadow);
        p.drawText(r.translated(shadowOffset), flags, text);
    }
    p.setPen(color);
    p.drawText(r, flags, text);
    p.restore();
}

void drawOutlinedText(QPainter& p, const QPointF& baseline, const QString& text, const QFont& font,
                      const QColor& fill, const QColor& outline, qreal outlineWidth) {
    p.save();
    QPainterPath path;
    path.addText(baseline, font, text);
    p.setPen(QPen(outline, outlineWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

void drawLed(QPainter& p, const QRectF& r, const QColor& color, bool lit) {
    p.save();
    const qreal rad = r.height() / 2;
    if (lit) {
        // Glow, body, hot centre and a highlight.
        QRadialGradient glow(r.center(), r.width() * 0.65);
        glow.setColorAt(0.0, QColor(color.red(), color.green(), color.blue(), 120));
        glow.setColorAt(1.0, QColor(color.red(), color.green(), color.blue(), 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawRoundedRect(r.adjusted(-3, -3, 3, 3), rad + 3, rad + 3);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0.0, color.lighter(150));
        g.setColorAt(0.5, color.lighter(115));
        g.setColorAt(1.0, color);
        p.setPen(QPen(color.darker(130), 1));
        p.setBrush(g);
        p.drawRoundedRect(r, rad, rad);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 190));
        p.drawRoundedRect(QRectF(r.left() + r.width() * 0.2, r.top() + 1, r.width() * 0.6,
                                 qMax<qreal>(1, r.height() * 0.3)), 1, 1);
    } else {
        const QColor dark = mix(color.darker(260), QColor(40, 30, 25), 0.4);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0.0, dark.darker(120));
        g.setColorAt(1.0, dark.lighter(130));
        p.setPen(QPen(dark.darker(150), 1));
        p.setBrush(g);
        p.drawRoundedRect(r, rad, rad);
    }
    p.restore();
}

void keyPattern(QPainter& p, const QRectF& r, const QColor& line, int pitch) {
    p.save();
    p.setClipRect(r);
    p.setPen(QPen(line, 1));
    p.setBrush(Qt::NoBrush);
    const int key = pitch - pitch / 5;
    int row = 0;
    for (qreal y = r.top(); y < r.bottom(); y += pitch, ++row) {
        const qreal shift = (row % 3) * pitch / 3.0;
        for (qreal x = r.left() - pitch + shift; x < r.right(); x += pitch)
            p.drawRoundedRect(QRectF(qRound(x) + 0.5, qRound(y) + 0.5, key, key), 3, 3);
    }
    p.restore();
}

} // namespace art::style
