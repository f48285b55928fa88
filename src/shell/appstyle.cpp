#include "shell/appstyle.h"

#include <QPixmap>
#include <QStyleOption>
#include <QWidget>

#include "core/picturecodec.h"

namespace {

// Qt's own pictures of the extension buttons of menu bars and tool bars, in their sizes
// (the same files its style would read).
QIcon qtPictures(const char* stem, std::initializer_list<int> sizes) {
    QIcon icon;
    for (int size : sizes) {
        const QPixmap pm = QPixmap::fromImage(
            ReadPngPicture(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                               .arg(QLatin1String(stem))
                               .arg(size)));
        if (pm.isNull())
            return QIcon();  // another Qt version: its style knows best
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace

QIcon AppStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                             const QWidget* widget) const {
    const bool rightToLeft = option ? option->direction == Qt::RightToLeft
                                    : (widget ? widget->isRightToLeft() : false);
    QIcon icon;
    if (standardIcon == SP_ToolBarHorizontalExtensionButton && !rightToLeft)
        icon = qtPictures("toolbar-ext-h", {8, 16, 32});
    else if (standardIcon == SP_ToolBarVerticalExtensionButton)
        icon = qtPictures("toolbar-ext-v", {5, 10, 20});
    return icon.isNull() ? QProxyStyle::standardIcon(standardIcon, option, widget) : icon;
}
