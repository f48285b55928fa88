#include "shell/splash.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "services/picturelib.h"

splash::splash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("splash");
    setFixedSize(391, 181);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - QPoint(391 / 2, 181 / 2));
}

void splash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPixmap pm = FormPicture("splash");
    if (pm.isNull()) {
        p.fillRect(rect(), QColor(250, 244, 230));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("键途"));
    } else {
        p.drawPixmap(0, 0, pm);
    }
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRect(0, height() - 22, width() - 10, 18), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("正在启动……"));
}
