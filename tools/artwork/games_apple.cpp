// Pictures of the apple game "吃苹果": the window background and title (forms.rcc:
// "gameapp", "gameapp_title", "gameapp_board") and its sprites in the picture library:
// apples "apple0" to "apple24" (A to Y), the blank "applenul", the eaten "applel1", the big
// apple "applea5"/"applea6", the wolf "applea1"/"applea2", the eater "applex1" (walking),
// "applea3"/"applea4" (eating).
//
// Sizes the game relies on: the big apple is 49 x 50 (the board of 490 is ten columns of 49),
// small apples 46 x 52, wolves 36 x 38 (40 pixels apart from x 276 on the top path), the
// eater 48 x 50 (walks down x 570 from y 59 to the big apple at 569, 319).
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
const QRect kBoard(67, 56, 490, 303);
const QColor kSky(0xBF, 0xE6, 0xFA);
const QColor kGrass(0x8B, 0xC3, 0x4A);
const QColor kPath(0xE9, 0xC9, 0x8E);

// The board: sky over an orchard meadow, faint rows of trees, soft clouds.
QImage board() {
    QImage img(kBoard.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    prepare(p);
    QLinearGradient sky(0, 0, 0, kBoard.height());
    sky.setColorAt(0, kSky.lighter(108));
    sky.setColorAt(0.55, QColor(0xE8, 0xF6, 0xE0));
    sky.setColorAt(1, QColor(0xD4, 0xEC, 0xB8));
    p.fillRect(img.rect(), sky);
    // Clouds.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    const QPointF clouds[] = {{70, 40}, {300, 28}, {420, 80}, {180, 95}};
    for (const QPointF& c : clouds) {
        p.drawEllipse(c, 26, 11);
        p.drawEllipse(c + QPointF(18, -7), 16, 11);
        p.drawEllipse(c + QPointF(-16, -4), 13, 9);
    }
    // Distant hills.
    QPainterPath hills;
    hills.moveTo(0, 210);
    hills.cubicTo(90, 170, 170, 200, 250, 190);
    hills.cubicTo(330, 178, 420, 160, 490, 195);
    hills.lineTo(490, 303);
    hills.lineTo(0, 303);
    p.setBrush(QColor(0xC5, 0xE1, 0xA5));
    p.drawPath(hills);
    // Small trees with fruit far away.
    for (int i = 0; i < 9; ++i) {
        const qreal x = 28 + i * 56 + (i % 2) * 9;
        const qreal y = 200 - (i % 3) * 6;
        p.setBrush(QColor(0x8D, 0x6E, 0x63, 150));
        p.drawRect(QRectF(x - 2, y, 4, 12));
        p.setBrush(QColor(0x7C, 0xB3, 0x42, 150));
        p.drawEllipse(QPointF(x, y - 4), 13, 11);
        p.setBrush(QColor(0xE5, 0x39, 0x35, 140));
        p.drawEllipse(QPointF(x - 5, y - 5), 2, 2);
        p.drawEllipse(QPointF(x + 4, y - 1), 2, 2);
    }
    // Grass tufts near the bottom.
    p.setPen(QPen(QColor(0x9C, 0xCC, 0x65), 1.3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 40; ++i) {
        const qreal x = (i * 37) % 490 + 4;
        const qreal y = 250 + (i * 23) % 50;
        p.drawLine(QPointF(x, y), QPointF(x - 2, y - 6));
        p.drawLine(QPointF(x + 2, y), QPointF(x + 3, y - 7));
    }
    p.setPen(QPen(QColor(0x7C, 0xB3, 0x42), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(crisp(0, 0, kBoard.width(), kBoard.height()));
    return img;
}

// The dotted path the wolves stand on (top) and the eater walks down (right).
void drawPaths(QPainter& p) {
    p.save();
    QPainterPath path;
    path.moveTo(262, 34);
    path.lineTo(593, 34);
    path.quadTo(596, 34, 596, 40);
    path.lineTo(596, 330);
    p.setPen(QPen(kPath, 22, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(QPen(kPath.darker(125), 2.2, Qt::DotLine, Qt::RoundCap));
    p.drawPath(path);
    // A patch of grass under the big apple.
    p.setPen(Qt::NoPen);
    p.setBrush(kGrass);
    p.drawEllipse(QRectF(562, 352, 64, 16));
    p.restore();
}

QImage background() {
    QImage img(kW, kH, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    prepare(p);
    QLinearGradient g(0, 0, 0, kH);
    g.setColorAt(0, QColor(0xE3, 0xF4, 0xD7));
    g.setColorAt(1, QColor(0xC8, 0xE6, 0xA9));
    p.fillRect(img.rect(), g);
    drawSidePanel(p, kH, 30, pal::orange);
    drawPaths(p);
    // The board's place: a soft frame around it.
    p.setPen(QPen(QColor(0x68, 0x9F, 0x38), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(kBoard).adjusted(-2, -2, 2, 2), 4, 4);
    // A little sign on the top left of the play area.
    glossyPanel(p, QRectF(74.5, 10.5, 150, 36), 10, pal::orange);
    drawCaption(p, QRectF(74, 10, 150, 35), Qt::AlignCenter, QStringLiteral("吃苹果"),
                cjkFont(20, true), pal::white, QColor(0, 0, 0, 90));
    p.end();
    img = img.copy();
    QPainter q(&img);
    q.drawImage(kBoard.topLeft(), board());
    return img;
}

QImage title() {
    QImage img(552, 353, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    prepare(p);
    QLinearGradient sky(0, 0, 0, 353);
    sky.setColorAt(0, QColor(0x9F, 0xD8, 0xF7));
    sky.setColorAt(0.6, QColor(0xE6, 0xF6, 0xD8));
    sky.setColorAt(1, QColor(0xAE, 0xD5, 0x81));
    p.fillRect(img.rect(), sky);
    // Sun.
    QRadialGradient sun(QPointF(480, 60), 60);
    sun.setColorAt(0, QColor(0xFF, 0xF1, 0x76));
    sun.setColorAt(0.5, QColor(0xFF, 0xD5, 0x4F, 200));
    sun.setColorAt(1, QColor(0xFF, 0xD5, 0x4F, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(480, 60), 60, 60);
    // Meadow.
    QPainterPath meadow;
    meadow.moveTo(0, 250);
    meadow.cubicTo(150, 215, 330, 270, 552, 230);
    meadow.lineTo(552, 353);
    meadow.lineTo(0, 353);
    p.setBrush(QColor(0x8B, 0xC3, 0x4A));
    p.drawPath(meadow);
    // A big apple tree on the left.
    p.setBrush(QColor(0x79, 0x55, 0x48));
    QPainterPath trunk;
    trunk.moveTo(96, 300);
    trunk.cubicTo(104, 250, 98, 210, 112, 170);
    trunk.lineTo(132, 170);
    trunk.cubicTo(130, 220, 138, 260, 146, 300);
    trunk.closeSubpath();
    p.drawPath(trunk);
    p.setBrush(QColor(0x66, 0xBB, 0x6A));
    const QPointF crown[] = {{122, 120}, {78, 140}, {168, 140}, {100, 95}, {150, 92}, {122, 160}};
    for (const QPointF& c : crown)
        p.drawEllipse(c, 48, 40);
    p.setBrush(QColor(0x81, 0xC7, 0x84));
    p.drawEllipse(QPointF(110, 92), 30, 22);
    const QPointF fruit[] = {{80, 130}, {120, 110}, {160, 135}, {105, 160}, {145, 165}, {70, 165}, {175, 100}};
    for (const QPointF& f : fruit)
        drawApple(p, QRectF(f.x() - 10, f.y() - 11, 20, 22));
    // Apples rising with letters, to show the idea.
    const char* letters = "ABCD";
    for (int i = 0; i < 4; ++i) {
        const QRectF r(250 + i * 66, 175 - (i % 2) * 40, 46, 52);
        drawApple(p, r);
        drawOutlinedText(p, QPointF(r.left() + 13, r.top() + 42), QString(QChar(letters[i])),
                         latinFont(22, true), pal::white, QColor(0x8E, 0x1B, 0x18), 3);
    }
    // The title.
    drawOutlinedText(p, QPointF(232, 88), QStringLiteral("吃苹果"), cjkFont(58, true),
                     QColor(0xE5, 0x39, 0x35), pal::white, 7);
    drawCaption(p, QRectF(210, 262, 330, 24), Qt::AlignCenter,
                QStringLiteral("苹果升起时，打出它上面的字就能吃掉它！"), cjkFont(16, true), pal::ink,
                QColor(255, 255, 255, 160));
    drawCaption(p, QRectF(210, 288, 330, 22), Qt::AlignCenter,
                QStringLiteral("跑掉七个苹果，大苹果就会被吃掉。"), cjkFont(14), pal::inkSoft, QColor());
    drawCaption(p, QRectF(210, 316, 330, 22), Qt::AlignCenter,
                QStringLiteral("点左边的“开始”按钮开始游戏"), cjkFont(14, true), pal::orangeDeep, QColor());
    p.setPen(QPen(QColor(0x68, 0x9F, 0x38), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1, 1, 550, 351), 6, 6);
    return img;
}

QImage smallApple(const QString& letter) {
    QImage img = newImage(46, 52);
    QPainter p(&img);
    prepare(p);
    drawApple(p, QRectF(0, 0, 46, 52));
    if (!letter.isEmpty()) {
        QFont f = latinFont(24, true);
        const QFontMetricsF fm(f);
        const qreal x = 23 - fm.horizontalAdvance(letter) / 2.0;
        drawOutlinedText(p, QPointF(x, 43), letter, f, pal::white, QColor(0x8E, 0x1B, 0x18), 3.2);
    } else {
        // The blank apple carries a pale label for the code and the character.
        p.setPen(QPen(QColor(0xB7, 0x1C, 0x1C), 1));
        p.setBrush(QColor(255, 255, 255, 225));
        p.drawRoundedRect(QRectF(4.5, 15.5, 37, 32), 6, 6);
    }
    return img;
}

// What is left of an eaten apple: a core.
QImage appleCore() {
    QImage img = newImage(46, 52);
    QPainter p(&img);
    prepare(p);
    QPainterPath core;
    core.moveTo(14, 14);
    core.cubicTo(26, 18, 20, 30, 17, 34);
    core.cubicTo(22, 40, 28, 44, 14, 50);
    core.lineTo(32, 50);
    core.cubicTo(20, 44, 26, 40, 30, 34);
    core.cubicTo(24, 30, 20, 18, 32, 14);
    core.closeSubpath();
    p.setPen(QPen(QColor(0xC6, 0x28, 0x28), 1.5));
    p.setBrush(QColor(0xFF, 0xF3, 0xD6));
    p.drawPath(core);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5D, 0x40, 0x37));
    p.drawEllipse(QPointF(21, 31), 1.6, 2.6);
    p.drawEllipse(QPointF(25, 33), 1.6, 2.6);
    p.setPen(QPen(QColor(0x6D, 0x4C, 0x41), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(23, 14), QPointF(25, 5));
    // Crumbs and a little sparkle: it was tasty.
    p.setPen(QPen(QColor(0xFF, 0xC1, 0x07), 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(38, 10), QPointF(38, 18));
    p.drawLine(QPointF(34, 14), QPointF(42, 14));
    return img;
}

// The big apple, frame 0 or 1: a gentle bounce and a glint.
QImage bigApple(int frame) {
    QImage img = newImage(49, 50);
    QPainter p(&img);
    prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 35));
    p.drawEllipse(QRectF(8, 44, 33, 5));
    drawApple(p, QRectF(1, frame ? 1 : 3, 47, frame ? 45 : 43), QColor(0xF4, 0x43, 0x36));
    // A happy face.
    const qreal y = frame ? 26 : 27;
    p.setBrush(pal::ink);
    p.drawEllipse(QPointF(18, y), 2.2, 2.8);
    p.drawEllipse(QPointF(31, y), 2.2, 2.8);
    p.setPen(QPen(pal::ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(19, y + 1, 11, 8), 200 * 16, 140 * 16);
    if (frame) {
        p.setPen(QPen(pal::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(40, 8), QPointF(44, 4));
        p.drawLine(QPointF(43, 12), QPointF(47, 11));
    }
    return img;
}

// A wolf's head peeking over the path, frame 0 (mouth shut) or 1 (howling, ears back).
QImage wolf(int frame) {
    QImage img = newImage(36, 38);
    QPainter p(&img);
    prepare(p);
    const QColor fur(0x78, 0x90, 0x9C), furDeep(0x45, 0x5A, 0x64), belly(0xCF, 0xD8, 0xDC);
    p.setPen(QPen(furDeep, 1.2));
    // Ears.
    p.setBrush(fur);
    const qreal tilt = frame ? 3 : 0;
    QPolygonF left, right;
    left << QPointF(6 - tilt, 2 + tilt) << QPointF(15, 10) << QPointF(6, 16);
    right << QPointF(30 + tilt, 2 + tilt) << QPointF(21, 10) << QPointF(30, 16);
    p.drawPolygon(left);
    p.drawPolygon(right);
    // Head.
    p.drawEllipse(QRectF(4, 8, 28, 24));
    // Snout.
    p.setBrush(belly);
    p.drawEllipse(QRectF(10, 19, 16, 14));
    p.setBrush(pal::ink);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(18, 22), 3, 2.2);
    // Eyes: sly.
    p.setBrush(QColor(0xFF, 0xEB, 0x3B));
    p.drawEllipse(QPointF(12, 16), 3, 2.6);
    p.drawEllipse(QPointF(24, 16), 3, 2.6);
    p.setBrush(pal::ink);
    p.drawEllipse(QPointF(12.8, 16.3), 1.3, 1.8);
    p.drawEllipse(QPointF(24.8, 16.3), 1.3, 1.8);
    if (frame) {
        p.setBrush(QColor(0xC6, 0x28, 0x28));
        p.drawEllipse(QRectF(14, 26, 8, 6));
        p.setBrush(pal::white);
        p.drawRect(QRectF(15, 26, 2, 2));
        p.drawRect(QRectF(19, 26, 2, 2));
    } else {
        p.setPen(QPen(pal::ink, 1.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(13, 24, 10, 6), 200 * 16, 140 * 16);
    }
    // Paws on the path.
    p.setPen(QPen(furDeep, 1));
    p.setBrush(fur);
    p.drawEllipse(QRectF(6, 31, 9, 6));
    p.drawEllipse(QRectF(21, 31, 9, 6));
    return img;
}

// The eater: a greedy brown bear, walking (legs apart) or eating (mouth open, then chewing).
enum class Eater { Walking, MouthOpen, Chewing };
QImage eater(Eater pose) {
    QImage img = newImage(48, 50);
    QPainter p(&img);
    prepare(p);
    const QColor fur(0xA1, 0x88, 0x7F), furDeep(0x5D, 0x40, 0x37), muzzle(0xD7, 0xCC, 0xC8);
    p.setPen(QPen(furDeep, 1.2));
    p.setBrush(fur);
    // Body and feet.
    p.drawEllipse(QRectF(10, 24, 28, 24));
    if (pose == Eater::Walking) {
        p.drawEllipse(QRectF(9, 42, 11, 7));
        p.drawEllipse(QRectF(28, 40, 11, 7));
    } else {
        p.drawEllipse(QRectF(11, 43, 11, 6));
        p.drawEllipse(QRectF(26, 43, 11, 6));
        // Paws up to the mouth.
        p.drawEllipse(QRectF(6, 22, 10, 9));
        p.drawEllipse(QRectF(32, 22, 10, 9));
    }
    // Ears and head.
    p.drawEllipse(QRectF(8, 1, 11, 11));
    p.drawEllipse(QRectF(29, 1, 11, 11));
    p.drawEllipse(QRectF(7, 4, 34, 28));
    p.setBrush(muzzle);
    p.drawEllipse(QRectF(15, 15, 18, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(pal::ink);
    p.drawEllipse(QPointF(24, 18), 3, 2.2);
    p.drawEllipse(QPointF(17, 12), 2, 2.4);
    p.drawEllipse(QPointF(31, 12), 2, 2.4);
    switch (pose) {
    case Eater::Walking:
        p.setPen(QPen(pal::ink, 1.3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(19, 19, 10, 7), 200 * 16, 140 * 16);
        break;
    case Eater::MouthOpen:
        p.setBrush(QColor(0x8E, 0x24, 0x24));
        p.drawEllipse(QRectF(18, 21, 12, 8));
        break;
    case Eater::Chewing:
        p.setPen(QPen(pal::ink, 1.3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(19, 24), QPointF(29, 24));
        // Apple pieces flying.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE5, 0x39, 0x35));
        p.drawEllipse(QPointF(8, 36), 2.5, 2.5);
        p.drawEllipse(QPointF(41, 34), 2, 2);
        p.setBrush(QColor(0xFF, 0xF3, 0xD6));
        p.drawEllipse(QPointF(40, 41), 2, 2);
        break;
    }
    return img;
}

} // namespace

JIANTU_PICTURE(art::Collection::Forms, "gameapp", [] { return requireCjk(background()); });
JIANTU_PICTURE(art::Collection::Forms, "gameapp_title", [] { return requireCjk(title()); });
JIANTU_PICTURE(art::Collection::Forms, "gameapp_board", [] { return board(); });

static const bool kAppleLetters = [] {
    for (int i = 0; i < 25; ++i)
        art::registry().push_back({art::Collection::Library, QStringLiteral("apple%1").arg(i),
                                   [i] { return smallApple(QString(QChar(char16_t(u'A' + i)))); }});
    return true;
}();
JIANTU_PICTURE(art::Collection::Library, "applenul", [] { return smallApple(QString()); });
JIANTU_PICTURE(art::Collection::Library, "applel1", [] { return appleCore(); });
JIANTU_PICTURE(art::Collection::Library, "applea5", [] { return bigApple(0); });
JIANTU_PICTURE(art::Collection::Library, "applea6", [] { return bigApple(1); });
JIANTU_PICTURE(art::Collection::Library, "applea1", [] { return wolf(0); });
JIANTU_PICTURE(art::Collection::Library, "applea2", [] { return wolf(1); });
JIANTU_PICTURE(art::Collection::Library, "applex1", [] { return eater(Eater::Walking); });
JIANTU_PICTURE(art::Collection::Library, "applea3", [] { return eater(Eater::MouthOpen); });
JIANTU_PICTURE(art::Collection::Library, "applea4", [] { return eater(Eater::Chewing); });
