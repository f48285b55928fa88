// Pictures of the result window and the records viewer:
//   library: "csjg" (result window), "freef1".."freef6" (its buttons, lit and pressed),
//            "bgrecord0".."bgrecord2" (lit tab headers of the records viewer)
//   forms:   "frmtestrec" (background of the records viewer)
#include "art.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QString kCjkFont = QStringLiteral("WenQuanYi Micro Hei");

const QColor kSkyTop(116, 180, 236);
const QColor kSkyBottom(58, 122, 196);
const QColor kPanel(246, 250, 255);
const QColor kPanelEdge(170, 198, 230);
const QColor kInk(40, 62, 96);
const QColor kCaption(30, 80, 150);

QFont cjk(int pixelSize, bool bold = false) {
    QFont f(kCjkFont);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

QImage canvas(int w, int h, const QColor& fill = Qt::transparent) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

void roundedPanel(QPainter& p, const QRectF& r, qreal radius, const QColor& fill,
                  const QColor& edge) {
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// ---------------------------------------------------------------------------------------
// The three buttons of the result window: save (disk), print (printer), close (cross).
// state 0: at rest (drawn in the background), 1: lit, 2: pressed.

void buttonFace(QPainter& p, int state) {
    const QRectF r(0.5, 0.5, 21, 21);
    if (state == 0) {
        p.setPen(QPen(QColor(255, 255, 255, 110), 1));
        p.setBrush(QColor(255, 255, 255, 40));
    } else if (state == 1) {
        QLinearGradient g(0, 0, 0, 22);
        g.setColorAt(0, QColor(255, 246, 200));
        g.setColorAt(1, QColor(255, 206, 96));
        p.setPen(QPen(QColor(214, 150, 40), 1));
        p.setBrush(g);
    } else {
        QLinearGradient g(0, 0, 0, 22);
        g.setColorAt(0, QColor(238, 168, 60));
        g.setColorAt(1, QColor(255, 214, 130));
        p.setPen(QPen(QColor(168, 104, 20), 1));
        p.setBrush(g);
    }
    p.drawRoundedRect(r, 4, 4);
}

void saveIcon(QPainter& p, const QColor& ink) {
    p.setPen(QPen(ink, 1.2));
    p.setBrush(QColor(255, 255, 255, 200));
    QPainterPath body;
    body.moveTo(5, 5);
    body.lineTo(14.5, 5);
    body.lineTo(17, 7.5);
    body.lineTo(17, 17);
    body.lineTo(5, 17);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(ink);
    p.drawRect(QRectF(7.5, 5, 6, 3.5));  // shutter
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(7.5, 11.5, 7, 5.5));  // label
}

void printIcon(QPainter& p, const QColor& ink) {
    p.setPen(QPen(ink, 1.2));
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRect(QRectF(7, 4, 8, 5));  // paper in
    p.setBrush(QColor(255, 255, 255, 160));
    p.drawRoundedRect(QRectF(4, 9, 14, 6), 1.5, 1.5);  // body
    p.setBrush(QColor(255, 255, 255, 240));
    p.drawRect(QRectF(7, 13, 8, 5));  // paper out
    p.drawLine(QPointF(8.5, 15.5), QPointF(13.5, 15.5));
}

void closeIcon(QPainter& p, const QColor& ink) {
    p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 7), QPointF(15, 15));
    p.drawLine(QPointF(15, 7), QPointF(7, 15));
}

void drawButton(QPainter& p, int which, int state) {
    buttonFace(p, state);
    const QColor ink = state == 0 ? QColor(255, 255, 255) : QColor(120, 70, 10);
    if (state == 2)
        p.translate(0.5, 1);
    if (which == 0)
        saveIcon(p, ink);
    else if (which == 1)
        printIcon(p, ink);
    else
        closeIcon(p, ink);
}

QImage button(int which, int state) {
    QImage img = canvas(22, 22);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    drawButton(p, which, state);
    return img;
}

// ---------------------------------------------------------------------------------------
// Result window 317 x 208: title bar with the buttons at rest, then the name box and the
// four labels at x = 101, y = 46, 79, 112, 143, 173.

QImage resultWindow() {
    QImage img = canvas(317, 208, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, 208);
    sky.setColorAt(0, kSkyTop);
    sky.setColorAt(1, kSkyBottom);
    p.fillRect(img.rect(), sky);
    p.setPen(QPen(QColor(40, 90, 160), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, 316, 207));

    // Title with a small stopwatch.
    p.setPen(QPen(Qt::white, 1.6));
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawEllipse(QPointF(17, 15.5), 7, 7);
    p.drawLine(QPointF(17, 15.5), QPointF(17, 11));
    p.drawLine(QPointF(17, 15.5), QPointF(20, 17));
    p.drawLine(QPointF(15, 6.5), QPointF(19, 6.5));
    p.setFont(cjk(14, true));
    p.setPen(Qt::white);
    p.drawText(QRect(30, 3, 180, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("测试结果"));

    const int lefts[3] = {227, 257, 287};
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(lefts[i], 3);
        drawButton(p, i, 0);
        p.restore();
    }

    // Content panel.
    roundedPanel(p, QRectF(8, 32, 301, 168), 8, kPanel, kPanelEdge);

    const QString captions[5] = {QStringLiteral("用户姓名："), QStringLiteral("打字速度："),
                                 QStringLiteral("录入字数："), QStringLiteral("正 确 率："),
                                 QStringLiteral("测试时间：")};
    const int tops[5] = {46, 79, 112, 143, 173};
    p.setFont(cjk(13));
    for (int i = 0; i < 5; ++i) {
        // a small bullet and the caption, right-aligned against the value column
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 170, 60));
        p.drawEllipse(QPointF(22, tops[i] + 10), 3, 3);
        p.setPen(kCaption);
        p.drawText(QRect(28, tops[i], 70, 20), Qt::AlignRight | Qt::AlignVCenter, captions[i]);
        if (i > 0) {  // dotted guide under each value
            p.setPen(QPen(QColor(200, 215, 235), 1, Qt::DotLine));
            p.drawLine(QPointF(101, tops[i] + 20.5), QPointF(298, tops[i] + 20.5));
        }
    }
    // Field of the name box (the box itself is borderless and white).
    p.setPen(QPen(QColor(120, 160, 210), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(98.5, 43.5, 121, 25), 4, 4);
    return img;
}

// ---------------------------------------------------------------------------------------
// Records viewer: three tab headers of 200 x 26 at x = 11, 215, 418, y = 11.

const QString kTabCaptions[3] = {QStringLiteral("内部对照测试记录"),
                                 QStringLiteral("外部对照测试记录"),
                                 QStringLiteral("龙虎排行榜")};
const int kTabLefts[3] = {11, 215, 418};
const int kTabW = 200;
const int kTabH = 26;

QPainterPath tabShape(const QRectF& r) {
    QPainterPath path;
    const qreal rad = 7;
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + rad);
    path.quadTo(r.left(), r.top(), r.left() + rad, r.top());
    path.lineTo(r.right() - rad, r.top());
    path.quadTo(r.right(), r.top(), r.right(), r.top() + rad);
    path.lineTo(r.right(), r.bottom());
    return path;
}

void tabIcon(QPainter& p, int tab, const QPointF& c, const QColor& ink) {
    p.save();
    p.setPen(QPen(ink, 1.4));
    p.setBrush(Qt::NoBrush);
    if (tab == 0) {  // a page with lines
        p.drawRoundedRect(QRectF(c.x() - 5, c.y() - 7, 10, 14), 1.5, 1.5);
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(c.x() - 2.5, c.y() - 3 + i * 3), QPointF(c.x() + 2.5, c.y() - 3 + i * 3));
    } else if (tab == 1) {  // a keyboard
        p.drawRoundedRect(QRectF(c.x() - 7, c.y() - 5, 14, 10), 2, 2);
        for (int i = 0; i < 3; ++i)
            p.drawPoint(QPointF(c.x() - 3.5 + i * 3.5, c.y() - 1.5));
        p.drawLine(QPointF(c.x() - 3, c.y() + 2), QPointF(c.x() + 3, c.y() + 2));
    } else {  // a trophy
        QPainterPath cup;
        cup.moveTo(c.x() - 5, c.y() - 6);
        cup.lineTo(c.x() + 5, c.y() - 6);
        cup.quadTo(c.x() + 5, c.y() + 2, c.x(), c.y() + 2);
        cup.quadTo(c.x() - 5, c.y() + 2, c.x() - 5, c.y() - 6);
        p.setBrush(QColor(255, 200, 60));
        p.drawPath(cup);
        p.drawLine(QPointF(c.x(), c.y() + 2), QPointF(c.x(), c.y() + 5));
        p.drawLine(QPointF(c.x() - 3.5, c.y() + 6), QPointF(c.x() + 3.5, c.y() + 6));
    }
    p.restore();
}

// lit: the selected header (library picture); otherwise the header at rest (background).
void drawTab(QPainter& p, int tab, bool lit) {
    const QRectF r(0.5, 0.5, kTabW - 1, kTabH);
    QLinearGradient g(0, 0, 0, kTabH);
    if (lit) {
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(1, kPanel);
    } else {
        g.setColorAt(0, QColor(200, 224, 248));
        g.setColorAt(1, QColor(160, 198, 238));
    }
    const QPainterPath shape = tabShape(r);
    p.fillPath(shape, g);
    p.setPen(QPen(lit ? QColor(90, 140, 205) : QColor(120, 160, 210), 1));
    p.drawPath(shape);
    if (lit) {  // an accent along the top edge
        p.setPen(QPen(QColor(255, 160, 40), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 2), QPointF(kTabW - 8, 2));
    }
    const QColor ink = lit ? kCaption : QColor(60, 90, 130);
    QFont f = cjk(14, lit);
    p.setFont(f);
    const int textW = QFontMetrics(f).horizontalAdvance(kTabCaptions[tab]);
    const int left = (kTabW - textW - 22) / 2;
    tabIcon(p, tab, QPointF(left + 8, kTabH / 2.0 + 1), ink);
    p.setPen(ink);
    p.drawText(QRect(left + 22, 2, textW + 4, kTabH - 2), Qt::AlignLeft | Qt::AlignVCenter,
               kTabCaptions[tab]);
}

QImage litTab(int tab) {
    QImage img = canvas(kTabW, kTabH);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawTab(p, tab, true);
    return img;
}

QImage recordsBackground() {
    const int w = 632, h = 362;
    QImage img = canvas(w, h, kSkyBottom);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, kSkyTop);
    sky.setColorAt(1, kSkyBottom);
    p.fillRect(img.rect(), sky);

    // The page under the tabs, holding the grids.
    roundedPanel(p, QRectF(7, kTabH + 10, w - 14, h - kTabH - 16), 6, kPanel, kPanelEdge);

    for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(kTabLefts[i], 11);
        drawTab(p, i, false);
        p.restore();
    }

    // Captions of the rankings (third tab), above the two ranking grids.
    p.setFont(cjk(13, true));
    const QString captions[2] = {QStringLiteral("内部对照测试排行榜："),
                                 QStringLiteral("外部对照测试排行榜：")};
    const int tops[2] = {39, 193};
    for (int i = 0; i < 2; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 170, 60));
        p.drawEllipse(QPointF(21, tops[i] + 8.5), 3.5, 3.5);
        p.setPen(kCaption);
        p.drawText(QRect(29, tops[i], 300, 17), Qt::AlignLeft | Qt::AlignVCenter, captions[i]);
    }
    return img;
}

}  // namespace

JIANTU_PICTURE(art::Collection::Library, "csjg", [] { return resultWindow(); });
JIANTU_PICTURE(art::Collection::Library, "freef1", [] { return button(0, 1); });
JIANTU_PICTURE(art::Collection::Library, "freef2", [] { return button(0, 2); });
JIANTU_PICTURE(art::Collection::Library, "freef3", [] { return button(1, 1); });
JIANTU_PICTURE(art::Collection::Library, "freef4", [] { return button(1, 2); });
JIANTU_PICTURE(art::Collection::Library, "freef5", [] { return button(2, 1); });
JIANTU_PICTURE(art::Collection::Library, "freef6", [] { return button(2, 2); });
JIANTU_PICTURE(art::Collection::Library, "bgrecord0", [] { return litTab(0); });
JIANTU_PICTURE(art::Collection::Library, "bgrecord1", [] { return litTab(1); });
JIANTU_PICTURE(art::Collection::Library, "bgrecord2", [] { return litTab(2); });
JIANTU_PICTURE(art::Collection::Forms, "frmtestrec", [] { return recordsBackground(); });
