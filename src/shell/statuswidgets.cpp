#include "shell/statuswidgets.h"

#include <QLabel>


QLabel* MakeStatusLabel(QWidget* parent, int x, int y, int width, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, width, 20);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    l->setPalette(pal);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setAutoFillBackground(false);
    QFont f = l->font();
    f.setPixelSize(14);
    f.setBold(true);
    l->setFont(f);
    return l;
}
