// Pictures of the English drills: the window backgrounds of the key drills (main keyboard
// "frmEngChar", numeric keypad "frmEngChar1") and of the word drill ("frmEngWord"), and the
// highlighted key bitmaps "mychar0" ... "mychar73" of the picture library.
//
// Every key is drawn from the shared key tables (src/english/keylayout.cpp), and each
// highlighted bitmap is exactly as large as its key, so laid at the key's place it covers
// the drawn key. The keys are coloured by the finger that types them, as on a touch-typing
// chart; the same finger of either hand has the same colour.
#include "art.h"
#include "style.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "english/keylayout.h"

using namespace art::style;

namespace {

constexpr int kW = 631;
constexpr int kH = 369;

const QColor kCaptionInk(0x1F, 0x3F, 0x8F);
const QColor kCase(0xE4, 0xD3, 0xBB);

struct FingerStyle {
    QColor color;
    const char* name;
};

FingerStyle fingerStyle(Finger f) {
    switch (f) {
    case Finger::LeftLittle:
    case Finger::RightLittle: return {QColor(0xE7, 0xB6, 0xE8), "小指"};
    case Finger::LeftRing:
    case Finger::RightRing: return {QColor(0xA9, 0xD4, 0xF5), "无名指"};
    case Finger::LeftMiddle:
    case Finger::RightMiddle: return {QColor(0xB5, 0xE3, 0xA1), "中指"};
    case Finger::LeftIndex:
    case Finger::RightIndex: return {QColor(0xFF, 0xDE, 0x8A), "食指"};
    case Finger::Thumb: return {QColor(0xF7, 0xBE, 0x96), "拇指"};
    }
    return {pal::keyFace, ""};
}

bool isWordLabel(const char* label) { return label && qstrlen(label) > 1; }

// One key at its place (the painter is translated for the key bitmaps). lit: the key as
// the highlight shows it.
void drawKey(QPainter& p, const KeyCap& k, bool lit) {
    p.save();
    const QRectF body = QRectF(k.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal rad = 4;
    QColor base = fingerStyle(k.finger).color;
    QColor rim = base.darker(165);
    QColor faceTop = base.lighter(118);
    QColor faceBottom = base;
    QColor ink = pal::ink;
    if (lit) {
        base = QColor(0xFF, 0x6A, 0x00);
        rim = QColor(0xB3, 0x1B, 0x00);
        faceTop = QColor(0xFF, 0xF6, 0xA8);
        faceBottom = QColor(0xFF, 0xC4, 0x2E);
        ink = QColor(0x8A, 0x10, 0x00);
    }
    // Side and rim.
    QLinearGradient side(body.topLeft(), body.bottomLeft());
    side.setColorAt(0, base.lighter(lit ? 115 : 104));
    side.setColorAt(1, base.darker(lit ? 118 : 112));
    p.setPen(QPen(rim, lit ? 2 : 1));
    p.setBrush(side);
    p.drawRoundedRect(lit ? body.adjusted(0.5, 0.5, -0.5, -0.5) : body, rad, rad);
    // The top face, lit from above.
    const QRectF face = body.adjusted(3.5, 2.5, -3.5, -5.5);
    QLinearGradient top(face.topLeft(), face.bottomLeft());
    top.setColorAt(0, faceTop);
    top.setColorAt(1, faceBottom);
    p.setPen(lit ? QPen(QColor(255, 255, 255, 200), 1) : Qt::NoPen);
    p.setBrush(top);
    p.drawRoundedRect(face, 3, 3);
    if (lit) {
        // A glow in the middle of the face.
        QRadialGradient glow(face.center(), qMax(face.width(), face.height()) * 0.6);
        glow.setColorAt(0, QColor(255, 255, 255, 150));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawRoundedRect(face, 3, 3);
    }
    // Captions.
    p.setPen(ink);
    const QString label = QString::fromUtf8(k.label);
    if (k.shifted) {
        p.setFont(latinFont(11, true));
        p.drawText(QRectF(face.left() + 2, face.top(), face.width() - 4, face.height() / 2 + 1),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(k.shifted));
        p.setFont(latinFont(13, true));
        p.drawText(QRectF(face.left() + 2, face.center().y() - 1, face.width() - 4, face.height() / 2 + 1),
                   Qt::AlignRight | Qt::AlignVCenter, label);
    } else if (isWordLabel(k.label)) {
        p.setFont(latinFont(k.rect.width() < 45 ? 9 : 10, true));
        p.drawText(face.adjusted(1, 0, -1, 0), Qt::AlignCenter | Qt::TextWordWrap, label);
    } else if (!label.isEmpty()) {
        p.setFont(latinFont(15, true));
        p.drawText(face.adjusted(0, -1, 0, -1), Qt::AlignCenter, label);
    }
    if (k.homeBump) {
        p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
        const qreal y = face.bottom() - 3;
        p.drawLine(QPointF(face.center().x() - 4, y), QPointF(face.center().x() + 4, y));
    }
    p.restore();
}

QImage keyBitmap(const KeyCap& k) {
    QImage img = newImage(k.rect.width(), k.rect.height());
    QPainter p(&img);
    prepare(p);
    p.translate(-k.rect.topLeft());
    drawKey(p, k, true);
    p.end();
    return img;
}

void paper(QPainter& p) {
    QLinearGradient g(0, 0, 0, kH);
    g.setColorAt(0, pal::paper);
    g.setColorAt(1, pal::paperDeep);
    p.fillRect(QRect(0, 0, kW, kH), g);
}

// A rounded panel (white frame area or keyboard case).
void panel(QPainter& p, const QRectF& r, const QColor& fill, const QColor& rim, qreal radius = 8) {
    p.save();
    p.setPen(QPen(rim, 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
    p.restore();
}

// The white field under a text box at (x, y, w, h), with a frame just outside it.
void boxField(QPainter& p, int x, int y, int w, int h) {
    p.save();
    p.setPen(QPen(QColor(0x9C, 0xB8, 0xD9), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(x - 1.5, y - 1.5, w + 3, h + 3), 3, 3);
    p.restore();
}

// A caption right-aligned against a label's left edge, centred on the label's height.
void caption(QPainter& p, int labelX, int labelY, int labelH, const QString& text) {
    p.save();
    const QFont f = cjkFont(14, true);
    p.setFont(f);
    p.setPen(kCaptionInk);
    p.drawText(QRect(labelX - 120, labelY, 116, labelH), Qt::AlignRight | Qt::AlignVCenter, text + QStringLiteral("："));
    p.restore();
}

// The finger colours with their names, in a row from x.
void fingerLegend(QPainter& p, int x, int y) {
    p.save();
    p.setFont(cjkFont(12));
    const Finger order[] = {Finger::LeftLittle, Finger::LeftRing, Finger::LeftMiddle, Finger::LeftIndex, Finger::Thumb};
    for (Finger f : order) {
        const FingerStyle s = fingerStyle(f);
        p.setPen(QPen(s.color.darker(165), 1));
        p.setBrush(s.color);
        p.drawRoundedRect(QRectF(x + 0.5, y + 3.5, 11, 11), 2.5, 2.5);
        const QString name = QString::fromUtf8(s.name);
        p.setPen(pal::inkSoft);
        p.drawText(QRect(x + 14, y, 60, 18), Qt::AlignLeft | Qt::AlignVCenter, name);
        x += 14 + p.fontMetrics().horizontalAdvance(name) + 10;
    }
    p.restore();
}

// The main keyboard in its case, with the line between the hands.
void mainKeyboard(QPainter& p) {
    panel(p, QRectF(24.5, 78.5, 590, 224), kCase, kCase.darker(140), 10);
    p.save();
    p.setFont(cjkFont(11, true));
    p.setPen(pal::inkSoft);
    p.drawText(QRect(36, 80, 100, 15), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("左手"));
    p.drawText(QRect(502, 80, 100, 15), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("右手"));
    p.restore();
    for (const KeyCap& k : MainKeyboardKeys())
        drawKey(p, k, false);
    // Between the hands: 5|6, T|Y, G|H, B|N.
    p.save();
    QPen dash(QColor(0x8A, 0x5A, 0x3A), 1.2, Qt::DashLine);
    p.setPen(dash);
    QPainterPath line;
    line.moveTo(263.5, 90);
    line.lineTo(263.5, 133.5);
    line.lineTo(283.5, 133.5);
    line.lineTo(283.5, 173.5);
    line.lineTo(294.5, 173.5);
    line.lineTo(294.5, 213.5);
    line.lineTo(312.5, 213.5);
    line.lineTo(312.5, 253);
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
    p.restore();
}

void bottomPanel(QPainter& p) {
    panel(p, QRectF(24.5, 311.5, 590, 56), QColor(255, 255, 255, 120), QColor(0xD8, 0xC2, 0xA0));
}

QImage keyDrillBackground() {
    QImage img = newImage(kW, kH);
    QPainter p(&img);
    prepare(p);
    paper(p);
    panel(p, QRectF(24.5, 7.5, 582, 60), QColor(255, 255, 255, 130), QColor(0xD8, 0xC2, 0xA0));
    boxField(p, 32, 14, 566, 24);
    boxField(p, 32, 37, 566, 24);
    p.fillRect(QRectF(32, 37, 566, 1), QColor(0xE2, 0xEA, 0xF4));
    mainKeyboard(p);
    bottomPanel(p);
    caption(p, 88, 322, 22, QStringLiteral("时间"));
    caption(p, 533, 321, 16, QStringLiteral("得分"));
    caption(p, 89, 346, 22, QStringLiteral("提示"));
    fingerLegend(p, 175, 324);
    p.end();
    return img;
}

QImage wordDrillBackground() {
    QImage img = newImage(kW, kH);
    QPainter p(&img);
    prepare(p);
    paper(p);
    panel(p, QRectF(12.5, 3.5, 272, 72), QColor(255, 255, 255, 130), QColor(0xD8, 0xC2, 0xA0));
    panel(p, QRectF(290.5, 19.5, 298, 40), QColor(255, 255, 255, 130), QColor(0xD8, 0xC2, 0xA0));
    boxField(p, 21, 9, 210, 24);
    boxField(p, 20, 46, 252, 24);
    boxField(p, 343, 27, 236, 24);
    p.save();
    p.setFont(cjkFont(13, true));
    p.setPen(kCaptionInk);
    p.drawText(QRect(236, 9, 44, 24), Qt::AlignCenter, QStringLiteral("单词"));
    p.drawText(QRect(294, 27, 46, 24), Qt::AlignCenter, QStringLiteral("词义"));
    // An arrow from the word down to the input.
    p.setPen(QPen(pal::inkSoft, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(252, 36), QPointF(252, 43));
    p.drawLine(QPointF(248.5, 40), QPointF(252, 43.5));
    p.drawLine(QPointF(255.5, 40), QPointF(252, 43.5));
    p.restore();
    mainKeyboard(p);
    bottomPanel(p);
    // These labels are as high as their text.
    caption(p, 88, 322, 17, QStringLiteral("时间"));
    caption(p, 542, 322, 17, QStringLiteral("已练单词个数"));
    caption(p, 89, 345, 17, QStringLiteral("课程名"));
    fingerLegend(p, 175, 324);
    p.end();
    return img;
}

QImage keypadDrillBackground() {
    QImage img = newImage(kW, kH);
    QPainter p(&img);
    prepare(p);
    paper(p);
    panel(p, QRectF(24.5, 7.5, 582, 60), QColor(255, 255, 255, 130), QColor(0xD8, 0xC2, 0xA0));
    boxField(p, 32, 14, 566, 24);
    boxField(p, 32, 37, 566, 24);
    p.fillRect(QRectF(32, 37, 566, 1), QColor(0xE2, 0xEA, 0xF4));
    // The keypad in its case.
    panel(p, QRectF(226.5, 76.5, 172, 220), kCase, kCase.darker(140), 10);
    for (const KeyCap& k : KeypadKeys())
        drawKey(p, k, false);
    // The finger guide: which finger of the right hand types which keys.
    struct Row { Finger f; const char* keys; };
    const Row rows[] = {{Finger::RightIndex, "Num  7  4  1"}, {Finger::RightMiddle, "/  8  5  2"},
                        {Finger::RightRing, "*  9  6  3  ."}, {Finger::RightLittle, "-  +  Enter"},
                        {Finger::Thumb, "0"}};
    panel(p, QRectF(24.5, 76.5, 190, 220), QColor(255, 255, 255, 120), QColor(0xD8, 0xC2, 0xA0));
    p.save();
    p.setFont(cjkFont(14, true));
    p.setPen(kCaptionInk);
    p.drawText(QRect(36, 84, 170, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("右手指法"));
    int y = 114;
    for (const Row& r : rows) {
        const FingerStyle s = fingerStyle(r.f);
        p.setPen(QPen(s.color.darker(165), 1));
        p.setBrush(s.color);
        p.drawRoundedRect(QRectF(36.5, y + 4.5, 13, 13), 3, 3);
        p.setPen(pal::ink);
        p.setFont(cjkFont(13, true));
        p.drawText(QRect(56, y, 50, 22), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(s.name));
        p.setFont(latinFont(13, true));
        p.drawText(QRect(104, y, 104, 22), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(r.keys));
        y += 34;
    }
    p.restore();
    panel(p, QRectF(410.5, 76.5, 204, 220), QColor(255, 255, 255, 120), QColor(0xD8, 0xC2, 0xA0));
    p.save();
    p.setFont(cjkFont(14, true));
    p.setPen(kCaptionInk);
    p.drawText(QRect(422, 84, 180, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("基准键  4  5  6"));
    p.setFont(cjkFont(13));
    p.setPen(pal::ink);
    const char* tips[] = {"食指放在 4 上", "中指放在 5 上（有凸点）", "无名指放在 6 上", "小指管 -  +  Enter",
                          "拇指管 0", "打完一键，手指回到基准键"};
    y = 116;
    for (const char* t : tips) {
        p.drawText(QRect(422, y, 188, 22), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(t));
        y += 28;
    }
    p.restore();
    bottomPanel(p);
    caption(p, 88, 322, 22, QStringLiteral("时间"));
    caption(p, 533, 321, 16, QStringLiteral("得分"));
    caption(p, 89, 346, 22, QStringLiteral("提示"));
    p.end();
    return img;
}

JIANTU_PICTURE(art::Collection::Forms, "frmEngChar", [] { return requireCjk(keyDrillBackground()); });
JIANTU_PICTURE(art::Collection::Forms, "frmEngChar1", [] { return requireCjk(keypadDrillBackground()); });
JIANTU_PICTURE(art::Collection::Forms, "frmEngWord", [] { return requireCjk(wordDrillBackground()); });

// The highlighted keys, one bitmap per key with a picture number.
const bool kKeyBitmapsRegistered = [] {
    for (const QVector<KeyCap>* table : {&MainKeyboardKeys(), &KeypadKeys()})
        for (const KeyCap& k : *table)
            if (k.number >= 0)
                art::registry().push_back({art::Collection::Library, QStringLiteral("mychar%1").arg(k.number),
                                           [k] { return keyBitmap(k); }});
    return true;
}();

} // namespace
