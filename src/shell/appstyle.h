// The program's widget style: the platform's own, except that the standard icons a menu bar
// and a tool bar ask for while they are built are read as the PNG files they are. Left to
// itself, Qt loads every image plug-in to read them, which costs start-up time.
#pragma once

#include <QProxyStyle>

class AppStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
