// The status strip of the two article windows, drawn at the bottom of each: a calm panel
// with inset boxes for the lesson caption, the code tip, the accuracy ("正确率："), the
// progress bar with its text ("进度：") and the elapsed time. The windows place their
// figures on these boxes (src/articles/articlewindow.cpp holds the same places).
#include "art.h"
#include "style.h"

#include <QPainter>

namespace {

using namespace art::style;

void insetBox(QPainter& p, const QRectF& r) {
    p.save();
    p.setPen(QPen(mix(pal::sand, pal::inkSoft, 0.35), 1));
    p.setBrush(pal::white);
    p.drawRoundedRect(r, 4, 4);
    p.restore();
}

QImage articleStrip() {
    const int w = 635, h = 44;
    QImage img = newImage(w, h);
    QPainter p(&img);
    prepare(p);
    glossyPanel(p, QRectF(1.5, 1.5, w - 3, h - 3), 9, mix(pal::paperDeep, pal::sand, 0.3));

    insetBox(p, crisp(8, 9, 78, 25));     // lesson caption
    insetBox(p, crisp(90, 9, 80, 25));    // code tip / prompt
    drawCaption(p, QRectF(176, 9, 62, 25), Qt::AlignVCenter | Qt::AlignLeft,
                QStringLiteral("正确率："), cjkFont(13, true), pal::ink, QColor(255, 255, 255, 150));
    insetBox(p, crisp(236, 9, 70, 25));   // accuracy
    drawCaption(p, QRectF(312, 9, 44, 25), Qt::AlignVCenter | Qt::AlignLeft,
                QStringLiteral("进度："), cjkFont(13, true), pal::ink, QColor(255, 255, 255, 150));
    insetBox(p, crisp(354, 9, 212, 25));  // progress bar (208 long) and its text
    insetBox(p, crisp(572, 9, 58, 25));   // elapsed time
    return img;
}

} // namespace

JIANTU_PICTURE(art::Collection::Forms, "articlestrip", [] { return requireCjk(articleStrip()); });
