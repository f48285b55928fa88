// Pictures of the three speed-test windows: the start/end button of the comparison tests,
// the window backgrounds of the internal and external tests, and free input's background
// with its nine picture buttons.
#include "art.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

const QColor kInk(0x2F, 0x5D, 0x7C);        // captions
const QColor kFrame(0x8D, 0xBC, 0xDB);      // box frames
const QColor kGreen(0x3F, 0xA9, 0x4E);
const QColor kRed(0xD9, 0x4A, 0x3D);

QFont Cjk(int pixelSize, bool bold = false) {
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

QImage Canvas(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// The soft background every test window shares. It is one plain colour, which the window
// also fills beyond the picture when it is larger.
void PaintBackdrop(QPainter& p, int w, int h) {
    p.fillRect(0, 0, w, h, QColor(0xE9, 0xF3, 0xFA));
}

void PaintPanel(QPainter& p, const QRectF& r, const QColor& fill = QColor(255, 255, 255, 170)) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kFrame, 1));
    p.setBrush(fill);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.restore();
}

// A white frame around a text box at (x, y, w, h).
void PaintBoxFrame(QPainter& p, int x, int y, int w, int h) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kFrame, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(x - 2.5, y - 2.5, w + 4, h + 4), 3, 3);
    p.restore();
}

void PaintCaption(QPainter& p, int x, int y, const QString& text, int size = 12) {
    p.save();
    p.setFont(Cjk(size, true));
    p.setPen(kInk);
    p.drawText(QPoint(x, y + size), text);
    p.restore();
}

// The start/end button of the comparison tests: a 56 x 40 pill.
constexpr int kStartW = 56;
constexpr int kStartH = 40;

void PaintStartButton(QPainter& p, const QPoint& at, const QString& label, const QColor& color,
                      bool lit) {
    p.save();
    p.translate(at);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pill(2.5, 4.5, kStartW - 5, kStartH - 9);
    if (lit) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(color.red(), color.green(), color.blue(), 60));
        p.drawRoundedRect(QRectF(0.5, 1.5, kStartW - 1, kStartH - 3), 18, 18);
        QLinearGradient g(0, pill.top(), 0, pill.bottom());
        g.setColorAt(0, color.lighter(135));
        g.setColorAt(1, color);
        p.setBrush(g);
        p.setPen(QPen(color.darker(125), 1));
    } else {
        p.setBrush(Qt::white);
        p.setPen(QPen(color, 1.5));
    }
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    // the symbol: a triangle for start, a square for end
    const QColor ink = lit ? Qt::white : color;
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const double cy = pill.center().y();
    if (label.startsWith(QStringLiteral("开"))) {
        QPainterPath tri;
        tri.moveTo(10, cy - 5.5);
        tri.lineTo(18, cy);
        tri.lineTo(10, cy + 5.5);
        tri.closeSubpath();
        p.drawPath(tri);
    } else {
        p.drawRoundedRect(QRectF(10, cy - 4.5, 9, 9), 1.5, 1.5);
    }
    p.setPen(ink);
    p.setFont(Cjk(12, true));
    p.drawText(QRectF(19, pill.top(), pill.width() - 21, pill.height()), Qt::AlignCenter, label);
    p.restore();
}

// ---------------------------------------------------------------------------------------
// Internal comparison test: slots of the twelve boxes, in pixels (twips / 15).

constexpr int kSlotTops[12] = {15, 44, 75, 104, 135, 164, 193, 222, 253, 282, 313, 342};
constexpr int kBoxLeft = 106;
constexpr int kBoxWidth = 492;

void PaintLeftColumn(QPainter& p, int width, int height, const QStringList& captions) {
    PaintPanel(p, QRectF(4, 4, width - 8, height - 8));
    p.save();
    p.setFont(Cjk(15, true));
    p.setPen(kInk);
    p.drawText(QRectF(4, 18, width - 8, 22), Qt::AlignCenter, captions.first());
    p.setFont(Cjk(11));
    p.setPen(kInk.lighter(140));
    p.drawText(QRectF(4, 42, width - 8, 18), Qt::AlignCenter, QStringLiteral("速度测试"));
    p.setPen(QPen(kFrame, 1));
    p.drawLine(14, 72, width - 14, 72);
    p.restore();
    int y = 160;
    for (int i = 1; i < captions.size(); ++i) {
        PaintCaption(p, 12, y, captions[i]);
        p.save();
        p.setPen(QPen(kFrame, 1, Qt::DotLine));
        p.drawLine(12, y + 38, width - 14, y + 38);
        p.restore();
        y += 48;
    }
}

QImage IntestBackground(bool overUnder) {
    const int w = 620, h = 378;
    QImage img = Canvas(w, h);
    QPainter p(&img);
    PaintBackdrop(p, w, h);
    PaintLeftColumn(p, 100, h, {QStringLiteral("内部对照"), QStringLiteral("时 间"),
                                QStringLiteral("录入字数"), QStringLiteral("正确率"),
                                QStringLiteral("总字数")});
    PaintStartButton(p, QPoint(31, 104), QStringLiteral("开始"), kGreen, false);
    // a soft band behind each pair (multi-line) or each group (over-under)
    p.setRenderHint(QPainter::Antialiasing);
    if (!overUnder) {
        for (int i = 0; i < 6; ++i) {
            const int top = kSlotTops[2 * i] - 6;
            const int bottom = kSlotTops[2 * i + 1] + 19 + 6;
            PaintPanel(p, QRectF(kBoxLeft - 8, top, kBoxWidth + 16, bottom - top),
                       QColor(255, 255, 255, i % 2 ? 110 : 160));
        }
    } else {
        // samples above, typing below, parted by a line
        PaintPanel(p, QRectF(kBoxLeft - 8, kSlotTops[0] - 8, kBoxWidth + 16,
                             kSlotTops[11] + 19 + 16 - kSlotTops[0]), QColor(255, 255, 255, 160));
        p.fillRect(QRectF(kBoxLeft - 7, kSlotTops[6] - 5, kBoxWidth + 14,
                          kSlotTops[11] + 19 + 12 - kSlotTops[6]), QColor(255, 248, 225, 150));
        p.setPen(QPen(kFrame, 1, Qt::DashLine));
        p.drawLine(kBoxLeft - 4, kSlotTops[6] - 5, kBoxLeft + kBoxWidth + 4, kSlotTops[6] - 5);
    }
    for (int i = 0; i < 6; ++i) {
        const int sampleSlot = overUnder ? i : 2 * i;
        const int inputSlot = overUnder ? i + 6 : 2 * i + 1;
        PaintBoxFrame(p, kBoxLeft, kSlotTops[sampleSlot], kBoxWidth, 20);
        PaintBoxFrame(p, kBoxLeft, kSlotTops[inputSlot], kBoxWidth, 19);
        // the line number in the margin of the input box
        p.setFont(Cjk(10));
        p.setPen(kInk.lighter(150));
        p.drawText(QRectF(kBoxLeft + kBoxWidth + 4, kSlotTops[inputSlot], 14, 19), Qt::AlignCenter,
                   QString::number(i + 1));
    }
    return img;
}

JIANTU_PICTURE(art::Collection::Forms, "frmIntest", [] { return IntestBackground(false); });
JIANTU_PICTURE(art::Collection::Forms, "frmIntest1", [] { return IntestBackground(true); });

JIANTU_PICTURE(art::Collection::Library, "start3", [] {
    QImage img = Canvas(kStartW, kStartH);
    QPainter p(&img);
    PaintStartButton(p, QPoint(0, 0), QStringLiteral("开始"), kGreen, true);
    return img;
});

JIANTU_PICTURE(art::Collection::Library, "start4", [] {
    QImage img = Canvas(kStartW, kStartH);
    QPainter p(&img);
    PaintStartButton(p, QPoint(0, 0), QStringLiteral("结束"), kRed, true);
    return img;
});

// ---------------------------------------------------------------------------------------
// External comparison test

JIANTU_PICTURE(art::Collection::Forms, "frmOutTest", [] {
    const int w = 625, h = 370;
    QImage img = Canvas(w, h);
    QPainter p(&img);
    PaintBackdrop(p, w, h);
    PaintLeftColumn(p, 96, h, {QStringLiteral("外部对照"), QStringLiteral("时 间"),
                               QStringLiteral("录入字数")});
    PaintStartButton(p, QPoint(31, 104), QStringLiteral("开始"), kGreen, false);
    // the hint under the displays
    p.setRenderHint(QPainter::Antialiasing);
    PaintPanel(p, QRectF(10, 268, 76, 48), QColor(255, 248, 220, 220));
    p.setFont(Cjk(11, true));
    p.setPen(QColor(0xA0, 0x6A, 0x10));
    p.drawText(QRectF(10, 270, 76, 22), Qt::AlignCenter, QStringLiteral("按Ctrl+Enter"));
    p.drawText(QRectF(10, 290, 76, 22), Qt::AlignCenter, QStringLiteral("结束"));
    PaintPanel(p, QRectF(97 - 5, 26 - 8, 508 + 13, 324 + 16));
    PaintBoxFrame(p, 97, 26, 508, 324);
    return img;
});

// ---------------------------------------------------------------------------------------
// Free input: background "zylr" with the resting buttons, and their lit pictures.

enum class Icon { Start, Pause, Stop, Open, Save, Send, Font, FontColor, BackColor };

void PaintIcon(QPainter& p, const QPoint& at, Icon icon, bool lit) {
    p.save();
    p.translate(at);
    p.setRenderHint(QPainter::Antialiasing);
    if (lit) {
        QRadialGradient g(8, 8, 9);
        g.setColorAt(0, QColor(0xFF, 0xF3, 0xB0));
        g.setColorAt(1, QColor(0xFF, 0xC8, 0x4A));
        p.setBrush(g);
        p.setPen(QPen(QColor(0xE0, 0x9A, 0x1A), 1));
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3.5, 3.5);
    }
    const QColor ink = lit ? QColor(0x7A, 0x3E, 0x00) : kInk;
    p.setPen(QPen(ink, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (icon) {
    case Icon::Start: {
        QPainterPath t;
        t.moveTo(5, 3.5);
        t.lineTo(12.5, 8);
        t.lineTo(5, 12.5);
        t.closeSubpath();
        p.fillPath(t, lit ? QColor(0x2E, 0x8B, 0x3A) : kGreen);
        break;
    }
    case Icon::Pause:
        p.fillRect(QRectF(4.5, 4, 2.5, 8), ink);
        p.fillRect(QRectF(9, 4, 2.5, 8), ink);
        break;
    case Icon::Stop:
        p.setPen(Qt::NoPen);
        p.setBrush(lit ? QColor(0xC0, 0x39, 0x2B) : kRed);
        p.drawRoundedRect(QRectF(4, 4, 8, 8), 1.2, 1.2);
        break;
    case Icon::Open: {
        QPainterPath f;
        f.moveTo(2, 4);
        f.lineTo(6, 4);
        f.lineTo(7.5, 5.5);
        f.lineTo(13.5, 5.5);
        f.lineTo(13.5, 12.5);
        f.lineTo(2, 12.5);
        f.closeSubpath();
        p.fillPath(f, QColor(0xF4, 0xC4, 0x50));
        p.drawPath(f);
        p.drawLine(QPointF(2, 7.5), QPointF(13.5, 7.5));
        break;
    }
    case Icon::Save:
        p.setBrush(QColor(0x5B, 0x8F, 0xC9));
        p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 1.5, 1.5);
        p.fillRect(QRectF(5, 3, 6, 4), Qt::white);
        p.fillRect(QRectF(5, 9.5, 6, 3.5), QColor(0xDD, 0xE8, 0xF5));
        break;
    case Icon::Send: {
        QPainterPath a;
        a.moveTo(2, 7.5);
        a.lineTo(14, 2.5);
        a.lineTo(10, 13.5);
        a.lineTo(7.5, 9);
        a.closeSubpath();
        p.fillPath(a, QColor(0x7F, 0xC4, 0xE8));
        p.drawPath(a);
        p.drawLine(QPointF(7.5, 9), QPointF(14, 2.5));
        break;
    }
    case Icon::Font:
    case Icon::FontColor: {
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPixelSize(icon == Icon::Font ? 14 : 11);
        f.setBold(true);
        p.setFont(f);
        p.setPen(ink);
        p.drawText(QRectF(0, icon == Icon::Font ? 0 : -1, 16, icon == Icon::Font ? 16 : 13),
                   Qt::AlignCenter, QStringLiteral("A"));
        if (icon == Icon::FontColor)
            p.fillRect(QRectF(2.5, 11.5, 11, 2.5), QColor(0xE5, 0x39, 0x35));
        break;
    }
    case Icon::BackColor: {
        const QColor c[4] = {QColor(0xE5, 0x39, 0x35), QColor(0xFB, 0xC0, 0x2D),
                             QColor(0x43, 0xA0, 0x47), QColor(0x1E, 0x88, 0xE5)};
        for (int i = 0; i < 4; ++i)
            p.fillRect(QRectF(3 + (i % 2) * 5, 3 + (i / 2) * 5, 5, 5), c[i]);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(3, 3, 10, 10));
        break;
    }
    }
    p.restore();
}

struct FreeButton {
    const char* picture;
    Icon icon;
    int left, top;
    const char* caption;  // beside the button in the background; empty: none
};

const FreeButton kFreeButtons[] = {
    {"free1", Icon::Start, 9, 9, ""},
    {"free3", Icon::Pause, 39, 9, ""},
    {"free5", Icon::Stop, 69, 9, ""},
    {"free8", Icon::Open, 9, 192, "打开文件"},
    {"free10", Icon::Save, 9, 221, "存盘"},
    {"free12", Icon::Send, 9, 250, "发送"},
    {"free14", Icon::Font, 9, 281, "字体"},
    {"free16", Icon::FontColor, 9, 311, "字体颜色"},
    {"free18", Icon::BackColor, 9, 342, "背景颜色"},
};

JIANTU_PICTURE(art::Collection::Library, "zylr", [] {
    const int w = 630, h = 375;
    QImage img = Canvas(w, h);
    QPainter p(&img);
    PaintBackdrop(p, w, h);
    PaintPanel(p, QRectF(3, 3, 108, 32));
    PaintPanel(p, QRectF(3, 38, 108, 142));
    PaintPanel(p, QRectF(3, 184, 108, h - 188));
    PaintCaption(p, 12, 42, QStringLiteral("时 间"));
    PaintCaption(p, 12, 91, QStringLiteral("录入字数"));
    PaintCaption(p, 12, 139, QStringLiteral("速度(字/分)"));
    for (const FreeButton& b : kFreeButtons) {
        PaintIcon(p, QPoint(b.left, b.top), b.icon, false);
        if (*b.caption) {
            p.setFont(Cjk(12));
            p.setPen(kInk);
            p.drawText(QRectF(b.left + 22, b.top - 2, 80, 20), Qt::AlignVCenter | Qt::AlignLeft,
                       QString::fromUtf8(b.caption));
        }
    }
    PaintPanel(p, QRectF(118 - 8, 5 - 4, 501 + 14, 362 + 8));
    PaintBoxFrame(p, 118, 5, 501, 362);
    return img;
});

#define FREE_PICTURE(index)                                                         \
    JIANTU_PICTURE(art::Collection::Library, kFreeButtons[index].picture, [] {     \
        QImage img = Canvas(16, 16);                                                \
        QPainter p(&img);                                                           \
        PaintIcon(p, QPoint(0, 0), kFreeButtons[index].icon, true);                 \
        return img;                                                                 \
    })

FREE_PICTURE(0);
FREE_PICTURE(1);
FREE_PICTURE(2);
FREE_PICTURE(3);
FREE_PICTURE(4);
FREE_PICTURE(5);
FREE_PICTURE(6);
FREE_PICTURE(7);
FREE_PICTURE(8);

} // namespace
