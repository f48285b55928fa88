#include "shell/statuswidgets.h"

#include <QEvent>
#include <QLabel>

#include "core/picturebox.h"
#include "shell/spots.h"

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

HoverPicture::HoverPicture(PictureBox* picture, QPoint spot)
    : QObject(picture), m_picture(picture), m_spot(spot) {
    picture->installEventFilter(this);
}

void HoverPicture::update(const QPoint& mouse) {
    m_picture->setVisible(InsideSpot(mouse, QRect(m_spot, m_picture->size())));
}

bool HoverPicture::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_picture && event->type() == QEvent::Leave)
        m_picture->hide();
    return false;
}
