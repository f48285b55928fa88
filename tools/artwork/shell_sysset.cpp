// The system settings panel "xtsz" (371 x 182): a title strip, the frames "字体" and "热键"
// with their labels, the labels of the three sound switches, and three drawn buttons on the
// right whose regions the panel tests (bounds exclusive): x 272..352 with y 40..58, 68..86
// and 96..114. "xtsz1" to "xtsz3" are the same buttons lit, laid over the panel at the
// region's top-left corner while the mouse is over them.
//
// The panel's controls lie over the picture at: the font lists at (100, 42) and (100, 68),
// 134 wide; the hot-key fields at (93, 119) and (93, 146), 80 x 21; the check boxes at
// (239, 120), (239, 147) and (271, 147).
#include "art.h"
#include "style.h"

#include <QLinearGradient>
#include <QPainterPath>

using namespace art::style;

namespace {

constexpr int kW = 371, kH = 182;
const QRect kButtons[3] = {{272, 40, 80, 18}, {272, 68, 80, 18}, {272, 96, 80, 18}};
const char* const kCaptions[3] = {"确定", "取消", "默认"};
const QColor kButtonColors[3] = {pal::green, pal::orange, pal::teal};

// A frame with its caption set into the top line.
void captionFrame(QPainter& p, const QRectF& r, const QString& caption) {
    p.save();
    const QFont f = cjkFont(12, true);
    const qreal textW = QFontMetricsF(f).horizontalAdvance(caption) + 10;
    QPainterPath path;
    path.addRoundedRect(r, 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawPath(path);
    p.setPen(QPen(pal::sand.darker(125), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    const QRectF label(r.left() + 10, r.top() - 8, textW, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(pal::paper);
    p.drawRoundedRect(label, 4, 4);
    drawCaption(p, label, Qt::AlignCenter, caption, f, pal::orangeDeep, QColor());
    p.restore();
}

void labelAt(QPainter& p, const QRectF& r, const QString& text, int align = Qt::AlignRight | Qt::AlignVCenter) {
    drawCaption(p, r, align, text, cjkFont(12), pal::ink, QColor(255, 255, 255, 200));
}

void panelButton(QPainter& p, int i, bool lit) {
    const QRectF r = QRectF(kButtons[i]).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor base = lit ? kButtonColors[i].lighter(118) : kButtonColors[i];
    drawButton(p, r, QString::fromUtf8(kCaptions[i]), base, cjkFont(12, true));
}

QImage panel() {
    QImage img = newImage(kW, kH);
    QPainter p(&img);
    prepare(p);
    // Warm paper with a rim.
    p.fillRect(img.rect(), pal::orangeDeep);
    QLinearGradient bg(0, 0, 0, kH);
    bg.setColorAt(0, pal::paper);
    bg.setColorAt(1, pal::paperDeep);
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(2, 2, kW - 4, kH - 4), 5, 5);
    keyPattern(p, QRectF(3, 30, kW - 6, kH - 33), QColor(230, 200, 160, 40), 26);
    // Title strip.
    glossyPanel(p, QRectF(4.5, 4.5, kW - 9, 24), 5, pal::orange);
    drawCaption(p, QRectF(14, 4, 200, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("系统设置"),
                cjkFont(14, true), pal::white, pal::orangeDeep.darker(140));
    // Fonts.
    captionFrame(p, QRectF(10.5, 36.5, 248, 60), QStringLiteral("字体"));
    labelAt(p, QRectF(20, 42, 78, 22), QStringLiteral("中文字体："));
    labelAt(p, QRectF(20, 68, 78, 22), QStringLiteral("英文字体："));
    // Hot keys.
    captionFrame(p, QRectF(10.5, 108.5, 170, 66), QStringLiteral("热键"));
    labelAt(p, QRectF(16, 119, 75, 21), QStringLiteral("激活系统："));
    labelAt(p, QRectF(16, 146, 75, 21), QStringLiteral("关闭系统："));
    // Sound switches: "音乐：" and "音效：" before their boxes, "音乐键盘" after the third.
    labelAt(p, QRectF(190, 118, 48, 20), QStringLiteral("音乐："));
    labelAt(p, QRectF(190, 145, 48, 20), QStringLiteral("音效："));
    labelAt(p, QRectF(288, 145, 70, 20), QStringLiteral("音乐键盘"), Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 0; i < 3; ++i)
        panelButton(p, i, false);
    p.end();
    return img;
}

QImage litButton(int i) {
    QImage img = newImage(kButtons[i].width(), kButtons[i].height());
    QPainter p(&img);
    prepare(p);
    // The panel's paper under the rounded corners, so the lit picture covers the dark one.
    QImage under = panel().copy(kButtons[i]);
    p.drawImage(0, 0, under);
    p.translate(-kButtons[i].topLeft());
    panelButton(p, i, true);
    p.end();
    return img;
}

JIANTU_PICTURE(art::Collection::Library, "xtsz", [] { return requireCjk(panel()); });
JIANTU_PICTURE(art::Collection::Library, "xtsz1", [] { return requireCjk(litButton(0)); });
JIANTU_PICTURE(art::Collection::Library, "xtsz2", [] { return requireCjk(litButton(1)); });
JIANTU_PICTURE(art::Collection::Library, "xtsz3", [] { return requireCjk(litButton(2)); });

} // namespace
