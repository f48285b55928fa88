// The buttons and the side panel shared by the two games' pictures.
#include "art.h"
#include "games_art.h"
#include "style.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

using namespace art::style;

namespace art::games {

namespace {

// Paints the buttons, side panel and apple with QPainter, and registers five lit button pictures.
// A ButtonFace passes through faceOf for its caption and colour and through symbol for its sign,
// and drawGameButton puts the two together. drawSidePanel uses that same path with lit off for the
// background, while buttonPicture uses it with lit on in an image of exactly one button. Each
// drawing function saves and restores the painter, so the caller's pen, brush and font survive.
struct Face {
    QString caption;
    QColor colour;
    bool pressed;
};

Face faceOf(ButtonFace f) {
    switch (f) {
    case ButtonFace::Start: return {QStringLiteral("开始"), pal::green, false};
    case ButtonFace::StartPressed: return {QStringLiteral("开始"), pal::greenDeep, true};
    case ButtonFace::Pause: return {QStringLiteral("暂停"), pal::orange, false};
    case ButtonFace::Continue: return {QStringLiteral("继续"), pal::teal, false};
    case ButtonFace::Stop: return {QStringLiteral("停止"), pal::red, false};
    }
    // Reached only for a value outside the enumerators; the result has an empty caption, an
    // invalid colour and pressed false.
    return {};
}

// A small symbol left of the caption: play, pause bars or a square.
void symbol(QPainter& p, const QPointF& c, ButtonFace f, const QColor& ink) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    switch (f) {
    case ButtonFace::Start:
    case ButtonFace::StartPressed:
    case ButtonFace::Continue: {
        QPainterPath tri;
        tri.moveTo(c + QPointF(-3.5, -5));
        tri.lineTo(c + QPointF(5, 0));
        tri.lineTo(c + QPointF(-3.5, 5));
        tri.closeSubpath();
        p.drawPath(tri);
        break;
    }
    case ButtonFace::Pause:
        // Each bar is 3 wide with a gap of 2 between them, so the pair spans 4 either side of the
        // centre.
        p.drawRoundedRect(QRectF(c.x() - 4, c.y() - 5, 3, 10), 1, 1);
        p.drawRoundedRect(QRectF(c.x() + 1, c.y() - 5, 3, 10), 1, 1);
        break;
    case ButtonFace::Stop:
        p.drawRoundedRect(QRectF(c.x() - 4, c.y() - 4, 8, 8), 1.5, 1.5);
        break;
    }
    p.restore();
}

} // namespace

void drawGameButton(QPainter& p, int x, int y, ButtonFace face, bool lit) {
    const Face f = faceOf(face);
    // The half-pixel inset keeps a 1-pixel outline inside the button: at x = 0 the edges lie at
    // 0.5 and 53.5, so the stroke covers 0 to 54.
    const QRectF r(x + 0.5, y + 0.5, kGameButtonW - 1, kGameButtonH - 1);
    p.save();
    if (lit) {
        // A soft shadow, the glossy body, white caption.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawRoundedRect(r.translated(0, f.pressed ? 0.5 : 1.5).adjusted(1, 1, 0, 0), 9, 9);
        // Pressing moves everything down together: at y = 0 the body goes from 0.5–30 to 1.5–31.5,
        // and the centres of symbol and caption go from 15 to 16. Change these offsets as a set.
        glossyPanel(p, r.adjusted(0, f.pressed ? 1 : 0, 0, f.pressed ? 0 : -1.5), 9,
                    f.pressed ? f.colour.darker(110) : f.colour.lighter(108), !f.pressed);
        const QColor ink = pal::white;
        symbol(p, QPointF(x + 13, y + kGameButtonH / 2.0 - (f.pressed ? 0 : 1)), face, ink);
        // The symbol reaches at most x + 18 (centre 13 plus 5), so a caption box starting at x +
        // 19 stays clear of it.
        drawCaption(p, QRectF(x + 19, y, kGameButtonW - 21, kGameButtonH - (f.pressed ? 0 : 2)),
                    Qt::AlignCenter, f.caption, cjkFont(13, true), ink, QColor(0, 0, 0, 80));
    } else {
        // The calm shape in the background: a pale inset capsule with a muted caption.
        const QColor base = mix(f.colour, pal::paper, 0.72);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, base.lighter(104));
        g.setColorAt(1, base.darker(104));
        p.setBrush(g);
        p.setPen(QPen(mix(f.colour, pal::paper, 0.35), 1));
        // Same outline as the lit, unpressed body, so a hover picture laid at the same place lines
        // up with this shape.
        p.drawRoundedRect(r.adjusted(0, 0, 0, -1.5), 9, 9);
        const QColor ink = mix(f.colour, pal::ink, 0.45);
        symbol(p, QPointF(x + 13, y + kGameButtonH / 2.0 - 1), face, ink);
        drawCaption(p, QRectF(x + 19, y, kGameButtonW - 21, kGameButtonH - 2), Qt::AlignCenter,
                    f.caption, cjkFont(13, true), ink, QColor());
    }
    p.restore();
}

void drawSidePanel(QPainter& p, int height, int startY, const QColor& tone) {
    p.save();
    const QRectF panel(2.5, 2.5, 62, height - 5);
    glossyPanel(p, panel, 10, mix(tone, pal::paper, 0.55), false);
    // Only this button's y varies between windows. Pause is fixed at 67, so startY must not exceed
    // 35 or the two overlap; 27 leaves a gap of 8.
    drawGameButton(p, 7, startY, ButtonFace::Start, false);
    drawGameButton(p, 6, 67, ButtonFace::Pause, false);
    drawGameButton(p, 6, 107, ButtonFace::Stop, false);

    const QFont caption = cjkFont(12, true);
    const QColor ink = pal::ink;
    // 限时 [box] 分
    drawCaption(p, QRectF(4, 141, 58, 15), Qt::AlignCenter, QStringLiteral("限时"), caption, ink, QColor());
    p.setPen(QPen(pal::keyRim, 1));
    p.setBrush(pal::white);
    p.drawRoundedRect(crisp(12, 155, 34, 23), 3, 3);
    drawCaption(p, QRectF(47, 157, 16, 20), Qt::AlignCenter, QStringLiteral("分"), caption, ink, QColor());
    // The three figures, each under its caption in a pale well.
    struct Figure { const char* text; int captionY; int wellY; };
    // Each well starts 14 below its caption's top and 3 above the matching label place, as in 190,
    // 204 and 207. Move the three together.
    const Figure figures[] = {{"倒计时", 190, 204}, {"正确率", 240, 254}, {"击中次数", 289, 303}};
    for (const Figure& f : figures) {
        drawCaption(p, QRectF(2, f.captionY, 62, 15), Qt::AlignCenter, QString::fromUtf8(f.text),
                    caption, ink, QColor());
        p.setPen(QPen(mix(tone, pal::ink, 0.25), 1));
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawRoundedRect(crisp(7, f.wellY, 54, 24), 5, 5);
    }
    p.restore();
}

void drawApple(QPainter& p, const QRectF& r, const QColor& body) {
    p.save();
    const qreal w = r.width(), h = r.height();
    // All apple measures are fractions of r. The top 18% is left for stem and leaf: in a 100 x 100
    // box the fruit runs from 4 to 96 across and 18 to 98 down.
    const QRectF fruit(r.left() + w * 0.04, r.top() + h * 0.18, w * 0.92, h * 0.8);
    // Body: two overlapping lobes for the apple shape.
    QPainterPath shape;
    // Winding fill keeps the overlaps of the three ellipses solid; the default odd-even rule would
    // leave holes there.
    shape.setFillRule(Qt::WindingFill);
    shape.addEllipse(QRectF(fruit.left(), fruit.top(), fruit.width() * 0.58, fruit.height()));
    shape.addEllipse(QRectF(fruit.left() + fruit.width() * 0.42, fruit.top(), fruit.width() * 0.58, fruit.height()));
    shape.addEllipse(QRectF(fruit.left() + fruit.width() * 0.1, fruit.top() + fruit.height() * 0.12,
                            fruit.width() * 0.8, fruit.height() * 0.88));
    // Merges the ellipses into one outline, otherwise the pen would also trace their edges inside
    // the fruit.
    shape = shape.simplified();
    QRadialGradient g(QPointF(fruit.left() + fruit.width() * 0.35, fruit.top() + fruit.height() * 0.35),
                      fruit.width() * 0.75);
    g.setColorAt(0, body.lighter(135));
    g.setColorAt(0.55, body);
    g.setColorAt(1, body.darker(150));
    p.setPen(QPen(body.darker(190), 1.2));
    p.setBrush(g);
    p.drawPath(shape);
    // Stem and leaf.
    const QPointF top(fruit.center().x(), fruit.top() + fruit.height() * 0.08);
    // The stem is 5% of the width but never thinner than 1.6, a floor that applies to apples
    // narrower than 32.
    p.setPen(QPen(QColor(0x6D, 0x4C, 0x41), qMax<qreal>(1.6, w * 0.05), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(top, top + QPointF(w * 0.05, -h * 0.17));
    QPainterPath leaf;
    const QPointF ls = top + QPointF(w * 0.05, -h * 0.12);
    leaf.moveTo(ls);
    leaf.quadTo(ls + QPointF(w * 0.12, -h * 0.14), ls + QPointF(w * 0.32, -h * 0.06));
    leaf.quadTo(ls + QPointF(w * 0.16, h * 0.08), ls);
    p.setPen(QPen(pal::greenDeep, 1));
    p.setBrush(QColor(0x66, 0xBB, 0x6A));
    p.drawPath(leaf);
    // Shine.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QRectF(fruit.left() + fruit.width() * 0.18, fruit.top() + fruit.height() * 0.18,
                         fruit.width() * 0.16, fruit.height() * 0.24));
    p.restore();
}

} // namespace art::games

using art::games::ButtonFace;

namespace {
QImage buttonPicture(ButtonFace face) {
    QImage img = newImage(art::games::kGameButtonW, art::games::kGameButtonH);
    QPainter p(&img);
    prepare(p);
    art::games::drawGameButton(p, 0, 0, face, true);
    // Painting ends before the image is handed on, so nothing still draws into it.
    p.end();
    return requireCjk(img);
}
} // namespace

// The lower-cased name becomes the file name and the resource alias. Names must therefore differ
// by more than case within the library, or main reports a duplicate and exits with 1.
JIANTU_PICTURE(art::Collection::Library, "pps1", [] { return buttonPicture(ButtonFace::Start); });
JIANTU_PICTURE(art::Collection::Library, "pps2", [] { return buttonPicture(ButtonFace::StartPressed); });
JIANTU_PICTURE(art::Collection::Library, "pps3", [] { return buttonPicture(ButtonFace::Pause); });
JIANTU_PICTURE(art::Collection::Library, "pps4", [] { return buttonPicture(ButtonFace::Continue); });
JIANTU_PICTURE(art::Collection::Library, "pps5", [] { return buttonPicture(ButtonFace::Stop); });
