// The program's face: the splash and about pictures, the main window's background and the
// window icon.
#include "art.h"
#include "style.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

using namespace art::style;

namespace {

// A small flat keyboard: a rounded body with rows of keycaps; F and J (the home keys) and
// the space bar in orange.
void drawKeyboard(QPainter& p, const QRectF& area) {
    static const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    const int pitch = 15, key = 13;
    const int x0 = qRound(area.left()), y0 = qRound(area.top());
    // Body
    QRectF body(x0 + 0.5, y0 + 0.5, 10 * pitch + 9, 4 * pitch + 10);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 50, 20, 40));
    p.drawRoundedRect(body.translated(2, 3), 7, 7);
    glossyPanel(p, body, 7, pal::sand, false);
    const QFont f = latinFont(8, true);
    for (int r = 0; r < 3; ++r) {
        const QString letters = QString::fromLatin1(rows[r]);
        const int off = 5 + r * 5;
        for (int i = 0; i < letters.size(); ++i) {
            const QString k = letters.mid(i, 1);
            const bool home = (k == "F" || k == "J");
            drawKeycap(p, crisp(x0 + off + i * pitch, y0 + 5 + r * pitch, key, key), k, f,
                       home ? pal::orange : QColor());
        }
    }
    // Space bar row.
    drawKeycap(p, crisp(x0 + 5, y0 + 5 + 3 * pitch, 2 * pitch - 2, key), QString(), f);
    drawKeycap(p, crisp(x0 + 5 + 2 * pitch, y0 + 5 + 3 * pitch, 6 * pitch - 2, key), QString(), f,
               pal::orange);
    drawKeycap(p, crisp(x0 + 5 + 8 * pitch, y0 + 5 + 3 * pitch, 2 * pitch - 2, key), QString(), f);
    p.restore();
}

// The shared look of splash and about: warm paper, a winding road (途) leading to a
// keyboard (键), the program name, and a calm band along the bottom for the credit line.
QImage brandPicture(int w, int h, int bandHeight) {
    QImage img = newImage(w, h);
    QPainter p(&img);
    prepare(p);

    QLinearGradient bg(0, 0, 0, h);
    bg.setColorAt(0.0, pal::paper);
    bg.setColorAt(1.0, pal::paperDeep);
    p.fillRect(img.rect(), bg);

    // A soft sun behind the keyboard.
    QRadialGradient sun(QPointF(w - 70, 40), 120);
    sun.setColorAt(0.0, QColor(255, 200, 120, 110));
    sun.setColorAt(1.0, QColor(255, 200, 120, 0));
    p.fillRect(img.rect(), sun);

    // The road: a gentle curve from the lower left towards the keyboard, with a dashed
    // centre line.
    QPainterPath road;
    road.moveTo(-10, h - bandHeight + 4);
    road.cubicTo(w * 0.30, h - bandHeight - 8, w * 0.42, h * 0.50, w * 0.62, h * 0.60);
    road.cubicTo(w * 0.75, h * 0.66, w * 0.85, h * 0.70, w + 10, h * 0.62);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(236, 205, 160), 16, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(road);
    p.setPen(QPen(QColor(255, 250, 238), 2, Qt::DashLine, Qt::FlatCap));
    p.drawPath(road);

    // The keyboard.
    drawKeyboard(p, QRectF(w - 176, 18, 159, 70));

    // The name, large and friendly, with a soft shadow.
    const QFont title = cjkFont(58, true);
    QPainterPath name;
    name.addText(QPointF(22, 82), title, QStringLiteral("键途"));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 60, 10, 60));
    p.drawPath(name.translated(2, 3));
    QLinearGradient ng(0, 30, 0, 84);
    ng.setColorAt(0.0, pal::orangeLight.darker(105));
    ng.setColorAt(0.55, pal::orange);
    ng.setColorAt(1.0, pal::orangeDeep);
    p.setPen(QPen(pal::orangeDeep.darker(120), 1));
    p.setBrush(ng);
    p.drawPath(name);

    // Year tag next to the name.
    const QRectF tag(146, 28, 44, 18);
    glossyPanel(p, tag, 5, pal::teal);
    drawCaption(p, tag, Qt::AlignCenter, QStringLiteral("2006"), latinFont(11, true), pal::white,
                pal::tealDeep);

    // What the program is for.
    drawCaption(p, QRectF(24, 92, 200, 18), Qt::AlignLeft | Qt::AlignVCenter,
                QStringLiteral("五笔 · 英文 · 测速 · 游戏"), cjkFont(14, true), pal::ink,
                QColor(255, 255, 255, 200));
    drawCaption(p, QRectF(24, 112, 200, 16), Qt::AlignLeft | Qt::AlignVCenter,
                QStringLiteral("一步一个键，打字更轻松"), cjkFont(12), pal::inkSoft,
                QColor(255, 255, 255, 160));

    // The credit band: calm and light, so the text laid over it reads well.
    const QRectF band(0, h - bandHeight, w, bandHeight);
    QLinearGradient bandG(band.topLeft(), band.bottomLeft());
    bandG.setColorAt(0.0, QColor(255, 255, 255, 150));
    bandG.setColorAt(1.0, QColor(255, 255, 255, 110));
    p.fillRect(band, bandG);
    p.setPen(QPen(pal::sand, 1));
    p.drawLine(QPointF(0, h - bandHeight + 0.5), QPointF(w, h - bandHeight + 0.5));

    // Frame.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(pal::orangeDeep, 1));
    p.drawRect(crisp(0, 0, w, h));
    p.setPen(QPen(QColor(255, 255, 255, 160), 1));
    p.drawRect(crisp(1, 1, w - 2, h - 2));
    return img;
}

QImage mainBackground() {
    // The size of the main window's client area under a usual window manager, so that the
    // background is shown as drawn, with no scaling, at start-up.
    const int w = 643, h = 402;
    QImage img = newImage(w, h);
    QPainter p(&img);
    prepare(p);
    QLinearGradient bg(0, 0, w * 0.3, h);
    bg.setColorAt(0.0, pal::paper);
    bg.setColorAt(1.0, mix(pal::paper, pal::paperDeep, 0.75));
    p.fillRect(img.rect(), bg);
    keyPattern(p, img.rect(), QColor(225, 195, 150, 55), 44);
    QRadialGradient glow(QPointF(w / 2.0, h * 0.45), w * 0.45);
    glow.setColorAt(0.0, QColor(255, 250, 240, 220));
    glow.setColorAt(1.0, QColor(255, 250, 240, 0));
    p.fillRect(img.rect(), glow);

    // A gentle road across the lower part.
    QPainterPath road;
    road.moveTo(-20, h * 0.92);
    road.cubicTo(w * 0.25, h * 0.70, w * 0.55, h * 0.98, w + 20, h * 0.74);
    p.setPen(QPen(QColor(240, 210, 165, 120), 34, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(road);
    p.setPen(QPen(QColor(255, 252, 244, 170), 3, Qt::DashLine, Qt::FlatCap));
    p.drawPath(road);

    // The name as a watermark.
    QPainterPath name;
    const QFont big = cjkFont(150, true);
    const QFontMetricsF fm(big);
    const qreal tw = fm.horizontalAdvance(QStringLiteral("键途"));
    name.addText(QPointF((w - tw) / 2, h * 0.52), big, QStringLiteral("键途"));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(242, 140, 40, 42));
    p.drawPath(name);
    p.setPen(QPen(QColor(208, 103, 18, 40), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(name);
    const QFont sub = cjkFont(22);
    drawCaption(p, QRectF(0, h * 0.56, w, 30), Qt::AlignCenter,
                QStringLiteral("键 盘 上 的 学 习 之 路"), sub, QColor(150, 100, 60, 90), QColor());

    // A row of soft keycaps along the bottom edge.
    p.setOpacity(0.35);
    const QFont kf = latinFont(16, true);
    const QString keys = QStringLiteral("ASDFGHJKL");
    const int kw = 44, gap = 8, total = keys.size() * (kw + gap) - gap;
    for (int i = 0; i < keys.size(); ++i)
        drawKeycap(p, crisp((w - total) / 2 + i * (kw + gap), h - 70, kw, kw), keys.mid(i, 1), kf,
                   (keys[i] == 'F' || keys[i] == 'J') ? pal::orange : QColor());
    p.setOpacity(1.0);
    return img;
}

// Drawn on a 64-pixel grid and scaled to the size asked for.
QImage appIcon(int size = 64) {
    QImage img = newImage(size, size);
    QPainter p(&img);
    prepare(p);
    p.scale(size / 64.0, size / 64.0);
    glossyPanel(p, QRectF(2.5, 2.5, 59, 59), 14, pal::orange);
    // A keycap with the first character of the name.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 50, 0, 70));
    p.drawRoundedRect(QRectF(12, 13, 42, 42), 8, 8);
    drawKeycap(p, QRectF(10.5, 9.5, 42, 42), QString(), cjkFont(26, true));
    drawCaption(p, QRectF(14, 11, 34, 33), Qt::AlignCenter, QStringLiteral("键"),
                cjkFont(26, true), pal::orangeDeep, QColor());
    // The road: a small teal dash under the character.
    p.setPen(QPen(pal::teal, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(22, 44), QPointF(40, 44));
    return img;
}

JIANTU_PICTURE(art::Collection::Startup, "splash", [] { return brandPicture(391, 181, 32); });
JIANTU_PICTURE(art::Collection::Forms, "about", [] { return brandPicture(392, 180, 40); });
JIANTU_PICTURE(art::Collection::Startup, "mainbg", [] { return mainBackground(); });
JIANTU_PICTURE(art::Collection::Startup, "appicon", [] { return appIcon(); });
// The desktop icon in the sizes of the hicolor icon theme (installed as NxN/apps/jiantu.png).
#define JIANTU_ICON_SIZE(n) \
    JIANTU_PICTURE(art::Collection::Icons, "jiantu-" #n, [] { return appIcon(n); })
JIANTU_ICON_SIZE(16);
JIANTU_ICON_SIZE(22);
JIANTU_ICON_SIZE(24);
JIANTU_ICON_SIZE(32);
JIANTU_ICON_SIZE(48);
JIANTU_ICON_SIZE(64);
JIANTU_ICON_SIZE(128);
JIANTU_ICON_SIZE(256);

} // namespace
