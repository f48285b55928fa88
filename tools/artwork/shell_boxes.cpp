// Faces of the two small modal windows: the ready prompt ("ready") and the picture message
// box (its faces "YRN", "applewin", "applefai", "mousewin", "mousefai" and its lit "led").
//
// The message box finds its buttons by fixed regions (bounds exclusive):
//   x 52..75, 130..155, 205..230 with y 60..95
// and lays the lit LED at (52,58), (130,58), (205,58). Each drawn button below fills its
// region exactly: an LED bezel of 23 x 8 pixels at the LED position on top of a button
// body reaching down to y = 94, with the caption underneath.
#include "art.h"
#include "style.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>

using namespace art::style;

namespace {

constexpr int kLedW = 23, kLedH = 8, kLedY = 58;
constexpr int kButtonBottom = 95;  // exclusive
const int kButtonX[3] = {52, 130, 205};
const QColor kLedColor(0x46, 0xE0, 0x5A);
const QColor kBezel(0x3B, 0x2A, 0x20);

// The LED in its bezel, exactly kLedW x kLedH at (x, y). Fully opaque, so the lit picture
// laid over the face covers the dark one completely.
void ledBezel(QPainter& p, int x, int y, bool lit) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(x, y, kLedW, kLedH), kBezel);
    p.fillRect(QRect(x, y, kLedW, 1), kBezel.lighter(160));
    p.fillRect(QRect(x, y + kLedH - 1, kLedW, 1), kBezel.darker(140));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setClipRect(QRect(x + 1, y + 1, kLedW - 2, kLedH - 2));
    drawLed(p, QRectF(x + 3, y + 2, kLedW - 6, kLedH - 4), kLedColor, lit);
    p.restore();
}

enum class Symbol { Next, Repeat, Close, Again };

void drawSymbol(QPainter& p, const QRectF& r, Symbol s) {
    p.save();
    const QPointF c = r.center();
    QPen pen(pal::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (s) {
    case Symbol::Next: {
        QPolygonF tri;
        tri << QPointF(c.x() - 4, c.y() - 6) << QPointF(c.x() + 5, c.y()) << QPointF(c.x() - 4, c.y() + 6);
        p.setPen(QPen(pal::white, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(pal::white);
        p.drawPolygon(tri);
        break;
    }
    case Symbol::Repeat:
    case Symbol::Again: {
        const QRectF arc(c.x() - 6, c.y() - 6, 12, 12);
        p.drawArc(arc, 100 * 16, 280 * 16);
        // Arrow head at the arc's start (top, pointing left).
        const double a = 100 * M_PI / 180;
        const QPointF tip(c.x() + 6 * std::cos(a), c.y() - 6 * std::sin(a));
        QPolygonF head;
        head << tip + QPointF(-3.5, 0) << tip + QPointF(2, -3.5) << tip + QPointF(2, 3.5);
        p.setPen(QPen(pal::white, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(pal::white);
        p.drawPolygon(head);
        break;
    }
    case Symbol::Close:
        p.drawLine(QPointF(c.x() - 5, c.y() - 5), QPointF(c.x() + 5, c.y() + 5));
        p.drawLine(QPointF(c.x() + 5, c.y() - 5), QPointF(c.x() - 5, c.y() + 5));
        break;
    }
    p.restore();
}

// One drawn button of the message box at column x: bezel with dark LED, body, symbol and
// the caption under it.
void boxButton(QPainter& p, int x, const QColor& color, Symbol s, const QString& caption) {
    // Soft shadow around the whole button.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 50, 20, 50));
    p.drawRoundedRect(QRectF(x - 1, kLedY + 1, kLedW + 3, kButtonBottom - kLedY + 1), 3, 3);
    p.restore();
    // Body: from under the bezel to the bottom of the region.
    const int top = kLedY + kLedH;
    const QRect body(x, top, kLedW, kButtonBottom - top);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    QLinearGradient g(body.topLeft(), body.topRight());
    g.setColorAt(0.0, color.lighter(125));
    g.setColorAt(0.45, color);
    g.setColorAt(1.0, color.darker(120));
    p.fillRect(body, g);
    p.fillRect(QRect(x, kButtonBottom - 1, kLedW, 1), color.darker(160));
    p.fillRect(QRect(x, top, 1, body.height()), color.darker(150));
    p.fillRect(QRect(x + kLedW - 1, top, 1, body.height()), color.darker(150));
    p.fillRect(QRect(x + 1, top, 1, body.height() - 1), QColor(255, 255, 255, 90));
    p.restore();
    drawSymbol(p, QRectF(x, top + 1, kLedW, body.height() - 2), s);
    ledBezel(p, x, kLedY, false);
    // Caption, centred under the button.
    const qreal cx = x + kLedW / 2.0;
    drawCaption(p, QRectF(cx - 40, kButtonBottom + 1, 80, 16), Qt::AlignHCenter | Qt::AlignTop,
                caption, cjkFont(12, true), pal::ink, QColor(255, 255, 255, 220));
}

// The common face: a warm frame, a coloured title strip with the message and a paper field
// for the buttons.
void faceBase(QPainter& painter, const QImage& img, const QColor& strip, const QString& message,
              int textLeft) {
    QPainter* p = &painter;
    prepare(*p);
    const int w = img.width(), h = img.height();
    p->fillRect(img.rect(), pal::orangeDeep);
    QLinearGradient bg(0, 0, 0, h);
    bg.setColorAt(0, pal::paper);
    bg.setColorAt(1, pal::paperDeep);
    p->setPen(Qt::NoPen);
    p->setBrush(bg);
    p->drawRoundedRect(QRectF(2, 2, w - 4, h - 4), 5, 5);
    keyPattern(*p, QRectF(3, 50, w - 6, h - 53), QColor(230, 200, 160, 45), 26);
    glossyPanel(*p, QRectF(6.5, 6.5, w - 13, 40), 6, strip);
    drawCaption(*p, QRectF(textLeft, 6, w - 10 - textLeft, 40), Qt::AlignLeft | Qt::AlignVCenter,
                message, cjkFont(15, true), pal::white, strip.darker(175));
}

// A small apple (with a face: happy or sad).
void apple(QPainter& p, QPointF c, qreal r, bool happy) {
    p.save();
    p.setPen(QPen(QColor(110, 70, 30), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x(), c.y() - r * 0.7), QPointF(c.x() + r * 0.15, c.y() - r * 1.15));
    QPainterPath leaf;
    leaf.moveTo(c.x() + r * 0.1, c.y() - r * 0.95);
    leaf.quadTo(c.x() + r * 0.55, c.y() - r * 1.35, c.x() + r * 0.8, c.y() - r * 1.0);
    leaf.quadTo(c.x() + r * 0.4, c.y() - r * 0.75, c.x() + r * 0.1, c.y() - r * 0.95);
    p.setPen(QPen(pal::greenDeep, 0.8));
    p.setBrush(pal::green);
    p.drawPath(leaf);
    QPainterPath body;
    body.moveTo(c.x(), c.y() - r * 0.65);
    body.cubicTo(c.x() + r * 0.9, c.y() - r * 1.15, c.x() + r * 1.35, c.y() + r * 0.2, c.x() + r * 0.45, c.y() + r * 0.95);
    body.cubicTo(c.x() + r * 0.2, c.y() + r * 1.1, c.x() - r * 0.2, c.y() + r * 1.1, c.x() - r * 0.45, c.y() + r * 0.95);
    body.cubicTo(c.x() - r * 1.35, c.y() + r * 0.2, c.x() - r * 0.9, c.y() - r * 1.15, c.x(), c.y() - r * 0.65);
    QRadialGradient g(c + QPointF(-r * 0.35, -r * 0.35), r * 1.4);
    const QColor skin = happy ? QColor(0xE5, 0x39, 0x35) : QColor(0xC0, 0x5A, 0x4A);
    g.setColorAt(0, skin.lighter(140));
    g.setColorAt(1, skin.darker(120));
    p.setPen(QPen(skin.darker(160), 1));
    p.setBrush(g);
    p.drawPath(body);
    // Face.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 20, 10));
    p.drawEllipse(QPointF(c.x() - r * 0.3, c.y()), r * 0.1, r * 0.13);
    p.drawEllipse(QPointF(c.x() + r * 0.3, c.y()), r * 0.1, r * 0.13);
    p.setPen(QPen(QColor(60, 20, 10), 1.3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF mouth(c.x() - r * 0.3, c.y() + r * 0.1, r * 0.6, r * 0.45);
    if (happy)
        p.drawArc(mouth, 200 * 16, 140 * 16);
    else
        p.drawArc(mouth.translated(0, r * 0.3), 20 * 16, 140 * 16);
    if (!happy) {  // a tear
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 180, 240));
        p.drawEllipse(QPointF(c.x() - r * 0.35, c.y() + r * 0.3), r * 0.08, r * 0.13);
    }
    p.restore();
}

// A mole peeping out of its hole (happy when it got away with nothing; here the mood is the
// player's: a dizzy mole for a win, a grinning one for a loss).
void mole(QPointF c, qreal r, bool playerWon, QPainter& p) {
    p.save();
    // Hole.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 75, 45));
    p.drawEllipse(QPointF(c.x(), c.y() + r * 0.95), r * 1.25, r * 0.35);
    // Head and body.
    QPainterPath head;
    head.moveTo(c.x() - r * 0.95, c.y() + r * 0.95);
    head.cubicTo(c.x() - r * 1.05, c.y() - r * 1.2, c.x() + r * 1.05, c.y() - r * 1.2, c.x() + r * 0.95, c.y() + r * 0.95);
    head.closeSubpath();
    QRadialGradient g(c + QPointF(-r * 0.3, -r * 0.5), r * 1.6);
    g.setColorAt(0, QColor(0xA8, 0x7B, 0x5A));
    g.setColorAt(1, QColor(0x6B, 0x48, 0x30));
    p.setPen(QPen(QColor(0x4A, 0x30, 0x1E), 1));
    p.setBrush(g);
    p.drawPath(head);
    // Snout and nose.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE8, 0xC9, 0xA8));
    p.drawEllipse(QPointF(c.x(), c.y() + r * 0.25), r * 0.42, r * 0.3);
    p.setBrush(QColor(0xE0, 0x70, 0x80));
    p.drawEllipse(QPointF(c.x(), c.y() + r * 0.1), r * 0.16, r * 0.11);
    // Eyes.
    p.setPen(QPen(QColor(30, 20, 15), 1.3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(QColor(30, 20, 15));
    const QPointF le(c.x() - r * 0.35, c.y() - r * 0.3), re(c.x() + r * 0.35, c.y() - r * 0.3);
    if (playerWon) {  // dizzy: little crosses, and a bump with a star
        for (const QPointF e : {le, re}) {
            p.drawLine(e + QPointF(-2, -2), e + QPointF(2, 2));
            p.drawLine(e + QPointF(2, -2), e + QPointF(-2, 2));
        }
        QPolygonF star;
        const QPointF sc(c.x() + r * 0.75, c.y() - r * 1.0);
        for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 5;
            const double rr = (i % 2) ? 2.0 : 4.5;
            star << QPointF(sc.x() + rr * std::cos(a), sc.y() + rr * std::sin(a));
        }
        p.setPen(QPen(QColor(200, 140, 0), 0.8));
        p.setBrush(QColor(255, 210, 50));
        p.drawPolygon(star);
    } else {  // cheeky: bright eyes and a grin
        p.setPen(Qt::NoPen);
        p.drawEllipse(le, 2.2, 2.6);
        p.drawEllipse(re, 2.2, 2.6);
        p.setBrush(pal::white);
        p.drawEllipse(le + QPointF(0.7, -0.9), 0.8, 0.8);
        p.drawEllipse(re + QPointF(0.7, -0.9), 0.8, 0.8);
        p.setPen(QPen(QColor(60, 30, 20), 1.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(c.x() - r * 0.3, c.y() + r * 0.2, r * 0.6, r * 0.45), 200 * 16, 140 * 16);
    }
    // Grass tufts at the hole.
    p.setPen(QPen(pal::greenDeep, 1.4, Qt::SolidLine, Qt::RoundCap));
    for (int i = -1; i <= 1; i += 2) {
        const QPointF base(c.x() + i * r * 1.2, c.y() + r * 1.0);
        p.drawLine(base, base + QPointF(i * 2, -5));
        p.drawLine(base, base + QPointF(-i * 1.5, -6));
    }
    p.restore();
}

QImage readyFace() {
    QImage img = newImage(282, 45);
    QPainter p(&img);
    prepare(p);
    p.fillRect(img.rect(), pal::orangeDeep);
    glossyPanel(p, QRectF(1.5, 1.5, 279, 42), 6, pal::orange);
    // The Enter key.
    const QRectF key(10.5, 7.5, 44, 30);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 50, 0, 80));
    p.drawRoundedRect(key.translated(1, 1.5), 4, 4);
    drawKeycap(p, key, QString(), latinFont(9));
    p.setPen(QPen(pal::ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath arrow;  // the return arrow: down from the upper right, then left
    arrow.moveTo(key.left() + 33, key.top() + 6);
    arrow.lineTo(key.left() + 33, key.top() + 15);
    arrow.lineTo(key.left() + 12, key.top() + 15);
    p.drawPath(arrow);
    QPolygonF head;
    head << QPointF(key.left() + 9, key.top() + 15) << QPointF(key.left() + 14, key.top() + 11.5)
         << QPointF(key.left() + 14, key.top() + 18.5);
    p.setPen(QPen(pal::ink, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(pal::ink);
    p.drawPolygon(head);
    drawCaption(p, QRectF(key.left(), key.top() + 17, key.width() - 4, 10),
                Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Enter"), latinFont(8, true),
                pal::inkSoft, QColor());
    drawCaption(p, QRectF(60, 2, 216, 41), Qt::AlignCenter,
                QStringLiteral("准备好了吗？按回车键开始"), cjkFont(16, true), pal::white,
                pal::orangeDeep.darker(150));
    return img;
}

QImage lessonEndFace() {
    QImage img = newImage(281, 113);
    QPainter painter(&img);
    QPainter* p = &painter;
    faceBase(painter, img, pal::teal, QStringLiteral("本课练习完成！接下来："), 46);
    // A check badge at the start of the strip.
    p->setPen(QPen(pal::white, 1));
    p->setBrush(pal::green);
    p->drawEllipse(QPointF(28, 26.5), 12, 12);
    p->setPen(QPen(pal::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p->setBrush(Qt::NoBrush);
    p->drawPolyline(QPolygonF({QPointF(22, 27), QPointF(26.5, 31.5), QPointF(34, 21.5)}));
    boxButton(*p, kButtonX[0], pal::green, Symbol::Next, QStringLiteral("下一课"));
    boxButton(*p, kButtonX[1], pal::orange, Symbol::Repeat, QStringLiteral("重复"));
    boxButton(*p, kButtonX[2], pal::red, Symbol::Close, QStringLiteral("退出"));
    painter.end();
    return img;
}

enum class Game { Apple, Mole };

QImage gameEndFace(Game game, bool won) {
    QImage img = newImage(281, 113);
    QString message;
    if (game == Game::Apple)
        message = won ? QStringLiteral("恭喜过关！大苹果保住啦！") : QStringLiteral("真可惜，大苹果被吃掉了……");
    else
        message = won ? QStringLiteral("恭喜过关！花园保住啦！") : QStringLiteral("真可惜，花儿被地鼠吃光了……");
    const QColor strip = won ? pal::green : QColor(0x8A, 0x6E, 0x9E);
    QPainter painter(&img);
    QPainter* p = &painter;
    faceBase(painter, img, strip, message, 16);
    // The picture between the two buttons (no button there in two-button mode).
    const QPointF c(kButtonX[1] + kLedW / 2.0, 80);
    if (game == Game::Apple)
        apple(*p, c, 17, won);
    else
        mole(c + QPointF(0, -2), 17, won, *p);
    boxButton(*p, kButtonX[0], pal::green, Symbol::Again, QStringLiteral("再玩一次"));
    boxButton(*p, kButtonX[2], pal::red, Symbol::Close, QStringLiteral("退出"));
    painter.end();
    return img;
}

JIANTU_PICTURE(art::Collection::Library, "ready", [] { return readyFace(); });
JIANTU_PICTURE(art::Collection::Library, "YRN", [] { return lessonEndFace(); });
JIANTU_PICTURE(art::Collection::Library, "led", [] {
    QImage img = newImage(kLedW, kLedH);
    QPainter p(&img);
    prepare(p);
    ledBezel(p, 0, 0, true);
    return img;
});
JIANTU_PICTURE(art::Collection::Library, "applewin", [] { return gameEndFace(Game::Apple, true); });
JIANTU_PICTURE(art::Collection::Library, "applefai", [] { return gameEndFace(Game::Apple, false); });
JIANTU_PICTURE(art::Collection::Library, "mousewin", [] { return gameEndFace(Game::Mole, true); });
JIANTU_PICTURE(art::Collection::Library, "mousefai", [] { return gameEndFace(Game::Mole, false); });

} // namespace
