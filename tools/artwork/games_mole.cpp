// Pictures of the whack-a-mole game "打地鼠": the window background with eight flowers along
// a fence, the title and the lawn (forms.rcc: "gamemou", "gamemou_title", "gamemou_lawn"),
// and its sprites in the picture library: moles "mymouse0" to "mymouse24" (A to Y), the blank
// "mymousenul", the whacked frames "mymousemouse3", "2", "1" and the eaten flowers
// "mymousehua0" to "mymousehua7".
//
// A mole picture (94 x 76) stands in its hole (the window prints its countdown in the
// placard's top-right corner, x 66 to 92): the lawn draws the empty holes at the places
// the window uses, the mole's picture covers the hole with the mole popped out of it. The blank
// mole holds a placard: a cream band (the character is printed at 30, 2) over a brown band
// (the code letters, in white, on the next line). An eaten flower covers the flower drawn in
// the background at the same place, so it carries its own piece of the background.
#include "art.h"
#include "games_art.h"
#include "style.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

using namespace art::style;
using namespace art::games;

namespace {

constexpr int kW = 629, kH = 374;
const QRect kLawn(69, 157, 541, 195);
constexpr int kMoleW = 94, kMoleH = 76;
const QPoint kHoles[10] = {{11, 18}, {438, 119}, {13, 115}, {112, 21}, {438, 26},
                           {115, 116}, {221, 24}, {334, 114}, {224, 117}, {331, 23}};
const QPoint kFlowers[8] = {{71, 15}, {138, 21}, {199, 15}, {265, 19},
                            {334, 17}, {406, 20}, {470, 20}, {541, 20}};
constexpr int kFlowerW = 56, kFlowerH = 70;
const QColor kPetals[8] = {{0xF0, 0x62, 0x92}, {0xFF, 0xB3, 0x00}, {0xAB, 0x47, 0xBC}, {0xFF, 0x70, 0x43},
                           {0x42, 0xA5, 0xF5}, {0xEC, 0x40, 0x7A}, {0xFF, 0xCA, 0x28}, {0x7E, 0x57, 0xC2}};
const QColor kHoleDark(0x3E, 0x27, 0x23);

// The hole of a mole picture, in picture coordinates.
QRectF holeRect() { return QRectF(14, 56, 66, 18); }

void drawHole(QPainter& p, const QPointF& offset) {
    p.save();
    const QRectF r = holeRect().translated(offset);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8D, 0x6E, 0x63));
    p.drawEllipse(r.adjusted(-5, -3, 5, 3));
    QRadialGradient g(r.center() + QPointF(0, 3), r.width() / 2);
    g.setColorAt(0, kHoleDark.darker(140));
    g.setColorAt(1, kHoleDark);
    p.setBrush(g);
    p.drawEllipse(r);
    p.restore();
}

// Sky, hills and the fence (without flowers), for the whole window.
QImage scene() {
    QImage img(kW, kH, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    prepare(p);
    QLinearGradient sky(0, 0, 0, kH);
    sky.setColorAt(0, QColor(0xB3, 0xE5, 0xFC));
    sky.setColorAt(0.4, QColor(0xE1, 0xF5, 0xFE));
    sky.setColorAt(0.41, QColor(0xAE, 0xD5, 0x81));
    sky.setColorAt(1, QColor(0x8B, 0xC3, 0x4A));
    p.fillRect(img.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 190));
    for (const QPointF& c : {QPointF(150, 12), QPointF(420, 8), QPointF(590, 14)}) {
        p.drawEllipse(c, 24, 8);
        p.drawEllipse(c + QPointF(14, -4), 14, 8);
    }
    // The fence behind the flowers.
    const QColor wood(0xD7, 0xB8, 0x8C), woodDeep(0x9C, 0x7A, 0x4E);
    p.setPen(QPen(woodDeep, 1));
    p.setBrush(wood);
    p.drawRect(QRectF(66.5, 70.5, 560, 8));
    p.drawRect(QRectF(66.5, 108.5, 560, 8));
    for (int x = 72; x < 626; x += 26) {
        QPainterPath post;
        post.moveTo(x, 136);
        post.lineTo(x, 58);
        post.lineTo(x + 8, 50);
        post.lineTo(x + 16, 58);
        post.lineTo(x + 16, 136);
        post.closeSubpath();
        p.drawPath(post);
    }
    // Grass in front of the fence.
    p.setBrush(QColor(0x9C, 0xCC, 0x65));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(66, 128, 563, 30));
    return img;
}

// One flower, whole or eaten, drawn in a kFlowerW x kFlowerH box at (x, y).
void drawFlower(QPainter& p, int x, int y, int n, bool eaten) {
    p.save();
    p.translate(x, y);
    const QPointF head(28, 24);
    const QColor petal = kPetals[n % 8];
    // Stem and leaves.
    p.setPen(QPen(QColor(0x38, 0x8E, 0x3C), 3, Qt::SolidLine, Qt::RoundCap));
    if (eaten) {
        p.drawLine(QPointF(28, 68), QPointF(28, 44));
        p.drawLine(QPointF(28, 44), QPointF(36, 38));  // broken and bent
    } else {
        p.drawLine(QPointF(28, 68), QPointF(28, 30));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x66, 0xBB, 0x6A));
    QPainterPath leaf;
    leaf.moveTo(28, 56);
    leaf.quadTo(14, 46, 10, 54);
    leaf.quadTo(18, 60, 28, 56);
    p.drawPath(leaf);
    QPainterPath leaf2;
    leaf2.moveTo(28, 50);
    leaf2.quadTo(42, 40, 46, 48);
    leaf2.quadTo(38, 54, 28, 50);
    p.drawPath(leaf2);
    if (!eaten) {
        p.setPen(QPen(petal.darker(130), 1));
        p.setBrush(petal);
        for (int k = 0; k < 6; ++k) {
            const double a = k * M_PI / 3;
            p.drawEllipse(head + QPointF(10 * std::cos(a), 10 * std::sin(a)), 8, 8);
        }
        p.setBrush(QColor(0xFF, 0xEB, 0x3B));
        p.setPen(QPen(QColor(0xF9, 0xA8, 0x25), 1));
        p.drawEllipse(head, 7, 7);
        // A smile.
        p.setPen(QPen(pal::ink, 1.1, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(pal::ink);
        p.drawEllipse(head + QPointF(-2.5, -1.5), 0.8, 0.8);
        p.drawEllipse(head + QPointF(2.5, -1.5), 0.8, 0.8);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(head.x() - 3, head.y() - 1, 6, 4), 200 * 16, 140 * 16);
    } else {
        // A few fallen petals and a bite mark where the head was.
        p.setPen(Qt::NoPen);
        p.setBrush(petal.lighter(115));
        p.drawEllipse(QPointF(14, 64), 5, 3);
        p.drawEllipse(QPointF(42, 65), 4, 2.5);
        p.setBrush(petal.darker(105));
        p.drawEllipse(QPointF(37, 37), 4, 4);
        p.setPen(QPen(QColor(0x79, 0x55, 0x48), 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(33, 37), QPointF(35, 35));
    }
    p.restore();
}

QImage background() {
    QImage img = scene();
    QPainter p(&img);
    prepare(p);
    drawSidePanel(p, kH, 27, pal::teal);
    for (int n = 0; n < 8; ++n)
        drawFlower(p, kFlowers[n].x(), kFlowers[n].y(), n, false);
    p.setPen(QPen(QColor(0x55, 0x8B, 0x2F), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(kLawn).adjusted(-2, -2, 2, 2), 5, 5);
    return img;
}

QImage eatenFlower(int n) {
    QImage piece = scene().copy(QRect(kFlowers[n], QSize(kFlowerW, kFlowerH)));
    QPainter p(&piece);
    prepare(p);
    drawFlower(p, 0, 0, n, true);
    return piece;
}

QImage lawn() {
    QImage img(kLawn.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    prepare(p);
    QLinearGradient g(0, 0, 0, kLawn.height());
    g.setColorAt(0, QColor(0x9C, 0xCC, 0x65));
    g.setColorAt(1, QColor(0x7C, 0xB3, 0x42));
    p.fillRect(img.rect(), g);
    // Mown stripes and tufts.
    p.setPen(Qt::NoPen);
    for (int x = 0; x < kLawn.width(); x += 60) {
        p.setBrush(QColor(255, 255, 255, 18));
        p.drawRect(QRectF(x, 0, 30, kLawn.height()));
    }
    p.setPen(QPen(QColor(0x68, 0x9F, 0x38), 1.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 60; ++i) {
        const qreal x = (i * 53) % kLawn.width() + 3;
        const qreal y = (i * 31) % kLawn.height() + 4;
        p.drawLine(QPointF(x, y), QPointF(x - 2, y - 5));
        p.drawLine(QPointF(x + 2, y), QPointF(x + 3, y - 6));
    }
    for (const QPoint& h : kHoles)
        drawHole(p, h);
    return img;
}

// A mole standing rise pixels out of its hole (0 hidden, 40 fully up). face: 0 happy,
// 1 dazed (whacked).
void drawMole(QPainter& p, qreal rise, bool dazed) {
    p.save();
    const QRectF hole = holeRect();
    drawHole(p, QPointF(0, 0));
    // Clip to everything above the hole's middle line, plus the front lip of the hole.
    QPainterPath clip;
    clip.addRect(QRectF(0, 0, kMoleW, hole.center().y()));
    clip.addEllipse(hole);
    p.setClipPath(clip);
    const qreal top = hole.center().y() - rise;
    const QColor fur(0x8D, 0x6E, 0x63), furDeep(0x4E, 0x34, 0x2E), belly(0xD7, 0xCC, 0xC8);
    p.setPen(QPen(furDeep, 1.3));
    p.setBrush(fur);
    p.drawRoundedRect(QRectF(25, top, 44, 60), 18, 18);
    p.setBrush(belly);
    p.drawEllipse(QRectF(33, top + 27, 28, 30));
    // Eyes.
    p.setPen(Qt::NoPen);
    if (dazed) {
        p.setPen(QPen(pal::ink, 1.6, Qt::SolidLine, Qt::RoundCap));
        for (qreal ex : {39.0, 55.0}) {
            p.drawLine(QPointF(ex - 3, top + 13), QPointF(ex + 3, top + 19));
            p.drawLine(QPointF(ex + 3, top + 13), QPointF(ex - 3, top + 19));
        }
    } else {
        p.setBrush(pal::ink);
        p.drawEllipse(QPointF(39, top + 16), 2.6, 3.2);
        p.drawEllipse(QPointF(55, top + 16), 2.6, 3.2);
        p.setBrush(pal::white);
        p.drawEllipse(QPointF(39.8, top + 15), 0.9, 0.9);
        p.drawEllipse(QPointF(55.8, top + 15), 0.9, 0.9);
    }
    // Nose, teeth, cheeks.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF4, 0x8F, 0xB1));
    p.drawEllipse(QPointF(47, top + 22), 4.5, 3.5);
    p.setBrush(pal::white);
    p.setPen(QPen(furDeep, 0.8));
    p.drawRect(QRectF(44.5, top + 26, 3, 4));
    p.drawRect(QRectF(47.5, top + 26, 3, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0x8A, 0x80, 120));
    p.drawEllipse(QPointF(33, top + 22), 3.5, 2.5);
    p.drawEllipse(QPointF(61, top + 22), 3.5, 2.5);
    p.setClipping(false);
    // The front lip of the hole over the body.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8D, 0x6E, 0x63));
    QPainterPath lip;
    lip.addEllipse(hole.adjusted(-5, -3, 5, 3));
    QPainterPath inner;
    inner.addRect(QRectF(0, 0, kMoleW, hole.center().y() + 1));
    p.drawPath(lip.subtracted(inner));
    if (dazed) {
        // Stars around the head.
        p.setPen(QPen(QColor(0xFF, 0xC1, 0x07), 1.6, Qt::SolidLine, Qt::RoundCap));
        for (const QPointF& s : {QPointF(20, top + 2), QPointF(75, top + 4), QPointF(47, top - 8)}) {
            p.drawLine(s + QPointF(-4, 0), s + QPointF(4, 0));
            p.drawLine(s + QPointF(0, -4), s + QPointF(0, 4));
            p.drawLine(s + QPointF(-3, -3), s + QPointF(3, 3));
        }
    }
    p.restore();
}

// The placard a mole holds up: 0..40 high. letter: big on a single cream board; blank: a
// cream band over a brown band.
void drawPlacard(QPainter& p, const QString& letter) {
    p.save();
    p.setPen(QPen(QColor(0x6D, 0x4C, 0x41), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(47, 38), QPointF(47, 48));
    if (letter.isEmpty()) {
        const QRectF r(1, 1, 92, 38);
        p.setPen(QPen(QColor(0x5D, 0x40, 0x37), 1.2));
        p.setBrush(QColor(0x79, 0x55, 0x48));
        p.drawRoundedRect(r, 6, 6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xF8, 0xE1));
        p.drawRoundedRect(QRectF(3, 2.5, 88, 22), 4, 4);
    } else {
        const QRectF r(1, 1, 92, 38);
        p.setPen(QPen(QColor(0x5D, 0x40, 0x37), 1.3));
        p.setBrush(QColor(0xFF, 0xF8, 0xE1));
        p.drawRoundedRect(r, 7, 7);
        drawCaption(p, QRectF(20, 2, 46, 37), Qt::AlignCenter, letter, latinFont(28, true),
                    QColor(0x15, 0x65, 0xC0), QColor(0, 0, 0, 40));
    }
    p.restore();
}

QImage mole(const QString& letter) {
    QImage img = newImage(kMoleW, kMoleH);
    QPainter p(&img);
    prepare(p);
    drawMole(p, 39, false);
    drawPlacard(p, letter);
    return img;
}

// Whacked frames: 3 just hit (high, stars), 2 sinking, 1 almost gone.
QImage whacked(int k) {
    QImage img = newImage(kMoleW, kMoleH);
    QPainter p(&img);
    prepare(p);
    const qreal rise = k == 3 ? 30 : k == 2 ? 18 : 6;
    drawMole(p, rise, true);
    if (k == 3) {
        // The hammer's "pow".
        QPainterPath star;
        const QPointF c(47, 14);
        for (int i = 0; i < 16; ++i) {
            const double a = i * M_PI / 8;
            const double r = i % 2 ? 8 : 15;
            const QPointF pt = c + QPointF(r * std::cos(a), r * std::sin(a) * 0.8);
            if (i == 0) star.moveTo(pt); else star.lineTo(pt);
        }
        star.closeSubpath();
        p.setPen(QPen(QColor(0xE6, 0x51, 0x00), 1.2));
        p.setBrush(QColor(0xFF, 0xEB, 0x3B));
        p.drawPath(star);
    }
    return img;
}

QImage title() {
    QImage img(552, 353, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    prepare(p);
    QLinearGradient g(0, 0, 0, 353);
    g.setColorAt(0, QColor(0xB3, 0xE5, 0xFC));
    g.setColorAt(0.45, QColor(0xE8, 0xF5, 0xE9));
    g.setColorAt(0.46, QColor(0xAE, 0xD5, 0x81));
    g.setColorAt(1, QColor(0x7C, 0xB3, 0x42));
    p.fillRect(img.rect(), g);
    drawOutlinedText(p, QPointF(150, 100), QStringLiteral("打地鼠"), cjkFont(62, true),
                     QColor(0x6D, 0x4C, 0x41), pal::white, 7);
    // Three moles in a row, the middle one whacked.
    const QPointF at[3] = {{90, 170}, {229, 160}, {368, 170}};
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(at[i]);
        p.scale(1.05, 1.05);
        p.drawImage(QPointF(0, 0), i == 1 ? whacked(3) : mole(QString(QChar(char16_t(u'F' + i * 4)))));
        p.restore();
    }
    // A wooden hammer.
    p.save();
    p.translate(330, 130);
    p.rotate(-35);
    p.setPen(QPen(QColor(0x5D, 0x40, 0x37), 1.2));
    p.setBrush(QColor(0xBC, 0xAA, 0xA4));
    p.drawRoundedRect(QRectF(-4, 0, 8, 60), 3, 3);
    p.setBrush(QColor(0xE5, 0x73, 0x73));
    p.drawRoundedRect(QRectF(-20, -14, 40, 20), 6, 6);
    p.restore();
    drawCaption(p, QRectF(60, 262, 432, 24), Qt::AlignCenter,
                QStringLiteral("地鼠冒出来时，打出它举着的字就能打中它！"), cjkFont(16, true), pal::white,
                QColor(0, 0, 0, 110));
    drawCaption(p, QRectF(60, 288, 432, 22), Qt::AlignCenter,
                QStringLiteral("地鼠跑掉一只就吃掉一朵花，八朵花都被吃掉就输了。"), cjkFont(14),
                QColor(0xF1, 0xF8, 0xE9), QColor(0, 0, 0, 90));
    drawCaption(p, QRectF(60, 316, 432, 22), Qt::AlignCenter,
                QStringLiteral("点左边的“开始”按钮开始游戏"), cjkFont(14, true), QColor(0xFF, 0xF5, 0x9D),
                QColor(0, 0, 0, 110));
    p.setPen(QPen(QColor(0x55, 0x8B, 0x2F), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1, 1, 550, 351), 6, 6);
    return img;
}

} // namespace

JIANTU_PICTURE(art::Collection::Forms, "gamemou", [] { return requireCjk(background()); });
JIANTU_PICTURE(art::Collection::Forms, "gamemou_title", [] { return requireCjk(title()); });
JIANTU_PICTURE(art::Collection::Forms, "gamemou_lawn", [] { return lawn(); });

static const bool kMoleFamilies = [] {
    for (int i = 0; i < 25; ++i)
        art::registry().push_back({art::Collection::Library, QStringLiteral("mymouse%1").arg(i),
                                   [i] { return mole(QString(QChar(char16_t(u'A' + i)))); }});
    for (int k = 1; k <= 3; ++k)
        art::registry().push_back({art::Collection::Library, QStringLiteral("mymousemouse%1").arg(k),
                                   [k] { return whacked(k); }});
    for (int n = 0; n < 8; ++n)
        art::registry().push_back({art::Collection::Library, QStringLiteral("mymousehua%1").arg(n),
                                   [n] { return eatenFlower(n); }});
    return true;
}();
JIANTU_PICTURE(art::Collection::Library, "mymousenul", [] { return mole(QString()); });
