// The main window's tool-bar images: 32 x 32 icons with transparency, one per command.
#include "art.h"
#include "style.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

using namespace art::style;

namespace {

// A sheet of paper with a folded corner and text lines.
void paper(QPainter& p, int x, int y, int w, int h, const QColor& lines, int lineCount) {
    // The painter is shared with whatever the caller draws next, so the pen, brush and the hint
    // switched off further down are all undone by the restore at the end.
    p.save();
    const int fold = 6;
    QPainterPath sheet;
    // Half-pixel coordinates put the 1-pixel outline on pixel centres. A sheet at x = 3 with w =
    // 20 runs from 3.5 to 22.5 and so fills columns 3 to 22 sharply.
    sheet.moveTo(x + 0.5, y + 0.5);
    sheet.lineTo(x + w - fold - 0.5, y + 0.5);
    sheet.lineTo(x + w - 0.5, y + fold + 0.5);
    sheet.lineTo(x + w - 0.5, y + h - 0.5);
    sheet.lineTo(x + 0.5, y + h - 0.5);
    sheet.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawPath(sheet.translated(1, 1));
    QLinearGradient g(x, y, x + w, y + h);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(240, 236, 228));
    p.setPen(QPen(QColor(140, 125, 105), 1));
    p.setBrush(g);
    p.drawPath(sheet);
    // The fold.
    QPainterPath corner;
    corner.moveTo(x + w - fold - 0.5, y + 0.5);
    corner.lineTo(x + w - fold - 0.5, y + fold + 0.5);
    corner.lineTo(x + w - 0.5, y + fold + 0.5);
    corner.closeSubpath();
    p.setBrush(QColor(222, 212, 196));
    p.drawPath(corner);
    // Lines of text.
    p.setRenderHint(QPainter::Antialiasing, false);
    // With antialiasing off, these integer coordinates give solid 1-pixel rows; with it on, each
    // line would blur over two.
    p.setPen(QPen(lines, 1));
    for (int i = 0; i < lineCount; ++i) {
        const int ly = y + 5 + i * 3;
        // The first line stops short of the fold, and the last covers only three fifths of the
        // width, like the end of a paragraph. With x = 3, w = 20 and six lines, they end at 15,
        // 19, 19, 19, 19 and 15. A single line counts as the first.
        const int right = (i == 0) ? x + w - fold - 2 : (i == lineCount - 1 ? x + w * 3 / 5 : x + w - 4);
        // Lines that would reach the bottom three rows are dropped, so too large a lineCount loses
        // its short last line rather than running off the sheet.
        if (ly < y + h - 3)
            p.drawLine(x + 3, ly, right, ly);
    }
    p.restore();
}

// A round badge with a character or letters, for the lower right of an icon.
void badge(QPainter& p, const QRectF& r, const QString& text, const QColor& color, const QFont& f) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    // The shadow reaches half a pixel further right and one pixel further down than r, so r needs
    // that much room inside the 32-pixel image to show it whole.
    p.drawRoundedRect(r.translated(0.5, 1), 4, 4);
    glossyPanel(p, r, 4, color);
    drawCaption(p, r.adjusted(0, 0, 0, -0.5), Qt::AlignCenter, text, f, pal::white, color.darker(170),
                QPointF(0.5, 0.5));
    p.restore();
}

// A stopwatch centred at c with radius r.
void stopwatch(QPainter& p, QPointF c, qreal r, const QColor& color) {
    p.save();
    // Crown and side button.
    p.setPen(QPen(color.darker(150), 1));
    p.setBrush(color.darker(110));
    // Crown and side button come before the case, which then covers their inner ends.
    p.drawRoundedRect(QRectF(c.x() - 2.5, c.y() - r - 4, 5, 4), 1, 1);
    p.save();
    // Turning about the centre carries a button drawn at twelve o'clock to the upper right. The
    // inner save and restore keep the rotation away from the case and dial.
    p.translate(c);
    p.rotate(45);
    p.drawRoundedRect(QRectF(-1.5, -r - 3, 3, 3.5), 1, 1);
    p.restore();
    // Case.
    QLinearGradient g(c.x(), c.y() - r, c.x(), c.y() + r);
    g.setColorAt(0, color.lighter(125));
    g.setColorAt(1, color.darker(115));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    // Dial.
    p.setPen(QPen(QColor(150, 140, 130), 1));
    p.setBrush(QColor(255, 253, 248));
    // The dial is 2.5 smaller in radius than the case, and that difference is what remains visible
    // as the coloured ring.
    p.drawEllipse(c, r - 2.5, r - 2.5);
    // Ticks and hands.
    p.setPen(QPen(pal::ink, 1));
    for (int i = 0; i < 4; ++i) {
        // Angles run clockwise from the top, hence sine for x and minus cosine for y: i = 0 is
        // twelve o'clock, i = 1 is three.
        const double a = i * M_PI / 2;
        p.drawLine(QPointF(c.x() + std::sin(a) * (r - 3.5), c.y() - std::cos(a) * (r - 3.5)),
                   QPointF(c.x() + std::sin(a) * (r - 5), c.y() - std::cos(a) * (r - 5)));
    }
    p.setPen(QPen(pal::red, 1.6, Qt::SolidLine, Qt::RoundCap));
    // (0.6, 0.8) has length 1, so the hand is exactly r - 4.5 long. For r = 10.5 that is 6, ending
    // 3.6 right of and 4.8 above the centre.
    p.drawLine(c, QPointF(c.x() + (r - 4.5) * 0.6, c.y() - (r - 4.5) * 0.8));
    p.setPen(QPen(pal::ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    // This hand is r - 6 long, so r has to stay above 6 or it would vanish or point downwards.
    p.drawLine(c, QPointF(c.x(), c.y() - (r - 6)));
    p.setPen(Qt::NoPen);
    p.setBrush(pal::ink);
    p.drawEllipse(c, 1.3, 1.3);
    p.restore();
}

// Each call has its own image and painter, so a drawing may leave pen, brush or hints changed
// without affecting another icon.
QImage icon(const std::function<void(QPainter&)>& draw) {
    QImage img = newImage(32, 32);
    QPainter p(&img);
    prepare(p);
    draw(p);
    p.end();
    return img;
}

JIANTU_PICTURE(art::Collection::Startup, "tb_wubi", [] {
    // An orange key with 五: Wubi typing.
    return icon([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 45));
        p.drawRoundedRect(QRectF(3, 4, 28, 27), 5, 5);
        drawKeycap(p, crisp(2, 2, 28, 28), QString(), cjkFont(17, true), pal::orange);
        // The keycap gets an empty legend and the character is drawn here, in a box centred at y =
        // 13, three pixels above the middle of the key.
        drawCaption(p, QRectF(4, 2, 24, 22), Qt::AlignCenter, QStringLiteral("五"),
                    cjkFont(17, true), pal::orangeDeep.darker(150), QColor(255, 255, 255, 120));
    });
});

JIANTU_PICTURE(art::Collection::Startup, "tb_wubiart", [] {
    // A page of text with an orange 文: Chinese articles.
    return icon([](QPainter& p) {
        paper(p, 3, 2, 20, 26, QColor(170, 160, 150), 6);
        // Drawn after the page, as it has to cover the right-hand ends of the lower text lines.
        badge(p, QRectF(14.5, 14.5, 16, 16), QStringLiteral("文"), pal::orange, cjkFont(13));
    });
});

JIANTU_PICTURE(art::Collection::Startup, "tb_engword", [] {
    // A blue word card "abc" with a key below it: English words.
    return icon([](QPainter& p) {
        const QRectF card(1.5, 6.5, 29, 19);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 45));
        p.drawRoundedRect(card.translated(0.5, 1.5), 5, 5);
        glossyPanel(p, card, 5, pal::blue);
        // Moving top and bottom alike shifts the text up one pixel without changing the height of
        // its box.
        drawCaption(p, card.adjusted(0, -1, 0, -1), Qt::AlignCenter, QStringLiteral("abc"),
                    latinFont(13, true), pal::white, pal::blueDeep);
    });
});

JIANTU_PICTURE(art::Collection::Startup, "tb_engart", [] {
    // A page of text with a blue A: English articles.
    return icon([](QPainter& p) {
        paper(p, 3, 2, 20, 26, QColor(170, 160, 150), 6);
        badge(p, QRectF(14.5, 14.5, 16, 16), QStringLiteral("A"), pal::blue, latinFont(12, true));
    });
});

JIANTU_PICTURE(art::Collection::Startup, "tb_intest", [] {
    // A stopwatch with 内: test against a sample.
    return icon([](QPainter& p) {
        // The badge starts at 15.5 in both directions, so it hides only the lower right of the
        // watch; the hands point up and stay clear of it.
        stopwatch(p, QPointF(12.5, 15.5), 10.5, pal::teal);
        badge(p, QRectF(15.5, 15.5, 16, 16), QStringLiteral("内"), pal::orange, cjkFont(13));
    });
});

JIANTU_PICTURE(art::Collection::Startup, "tb_outtest", [] {
    // A stopwatch with 外: test from outside material.
    return icon([](QPainter& p) {
        stopwatch(p, QPointF(12.5, 15.5), 10.5, pal::purple);
        badge(p, QRectF(15.5, 15.5, 16, 16), QStringLiteral("外"), pal::teal, cjkFont(13));
    });
});

JIANTU_PICTURE(art::Collection::Startup, "tb_wbdict", [] {
    // A red book with 字 on its cover: the dictionary.
    return icon([](QPainter& p) {
        // Pages seen from the side.
        p.setPen(QPen(QColor(160, 145, 120), 1));
        p.setBrush(QColor(250, 245, 232));
        // The pages sit three pixels right of and two below the cover, which is painted over them
        // and leaves just the right and bottom edges showing.
        p.drawRoundedRect(QRectF(7.5, 4.5, 21, 25), 2, 2);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor(215, 205, 185), 1));
        for (int y = 8; y < 29; y += 3)
            p.drawLine(25, y, 27, y);
        p.setRenderHint(QPainter::Antialiasing, true);
        // Cover.
        const QRectF cover(4.5, 2.5, 21, 25);
        QLinearGradient g(cover.topLeft(), cover.bottomRight());
        g.setColorAt(0, pal::red.lighter(115));
        g.setColorAt(1, pal::redDeep);
        p.setPen(QPen(pal::redDeep.darker(130), 1));
        p.setBrush(g);
        p.drawRoundedRect(cover, 2, 2);
        // Spine band.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 50));
        // Starts at 5 and 3, just inside the cover's outline, so the band does not darken that
        // line.
        p.drawRect(QRectF(5, 3, 3, 24));
        // Label.
        const QRectF label(9.5, 6.5, 14, 15);
        p.setPen(QPen(QColor(200, 160, 60), 1));
        p.setBrush(QColor(255, 240, 200));
        p.drawRect(label);
        drawCaption(p, label.adjusted(-1, 0, 1, 0), Qt::AlignCenter, QStringLiteral("字"),
                    cjkFont(13), pal::redDeep, QColor());
    });
});

JIANTU_PICTURE(art::Collection::Startup, "tb_testrec", [] {
    // Rising bars with a star: typing results.
    return icon([](QPainter& p) {
        struct Bar { int x, h; QColor c; } bars[] = {
            {4, 9, pal::teal}, {12, 15, pal::blue}, {20, 21, pal::orange}};
        for (const Bar& b : bars) {
            // All bars stand on y = 29.5 and grow upwards: h = 21 puts the top at 8.5. The
            // baseline is drawn in the row right below.
            const QRectF r(b.x + 0.5, 29.5 - b.h, 7, b.h);
            QLinearGradient g(r.topLeft(), r.topRight());
            g.setColorAt(0, b.c.lighter(120));
            g.setColorAt(1, b.c.darker(110));
            p.setPen(QPen(b.c.darker(150), 1));
            p.setBrush(g);
            p.drawRect(r);
        }
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(pal::ink, 1));
        p.drawLine(2, 30, 30, 30);
        p.setRenderHint(QPainter::Antialiasing, true);
        // Star above the tallest bar.
        QPolygonF star;
        // x = 24 is the middle of the third bar (20.5 to 27.5), so moving that bar means moving
        // the star too.
        const QPointF c(24, 5.5);
        for (int i = 0; i < 10; ++i) {
            // Ten points 36 degrees apart, beginning at the top; even ones lie on the outer radius
            // and odd ones on the inner, which makes five tips.
            const double a = -M_PI / 2 + i * M_PI / 5;
            const double r = (i % 2) ? 2.2 : 5.2;
            star << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        }
        p.setPen(QPen(QColor(200, 140, 0), 1));
        p.setBrush(QColor(255, 205, 40));
        p.drawPolygon(star);
    });
});

JIANTU_PICTURE(art::Collection::Startup, "tb_exit", [] {
    // A red round button with the power sign: leave the program.
    return icon([](QPainter& p) {
        const QPointF c(16, 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 45));
        p.drawEllipse(c + QPointF(0.5, 1.2), 13.5, 13.5);
        QLinearGradient g(0, 2, 0, 30);
        g.setColorAt(0, pal::red.lighter(125));
        g.setColorAt(1, pal::redDeep);
        p.setPen(QPen(pal::redDeep.darker(130), 1));
        p.setBrush(g);
        p.drawEllipse(c, 13.5, 13.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 70));
        // The highlight goes on before the power sign so that it does not veil the white strokes.
        p.drawEllipse(QRectF(7, 4, 18, 10));
        QPen w(pal::white, 2.6, Qt::SolidLine, Qt::RoundCap);
        p.setPen(w);
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // From 125 through 290 degrees ends at 55, leaving a 70-degree gap centred on the top for
        // the upright stroke.
        p.drawArc(QRectF(9, 9.5, 14, 14), 125 * 16, 290 * 16);
        p.drawLine(QPointF(16, 7), QPointF(16, 15.5));
    });
});

} // namespace
