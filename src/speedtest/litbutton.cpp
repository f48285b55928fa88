#include "speedtest/litbutton.h"

#include <QRect>

#include "core/picturebox.h"
#include "services/picturelib.h"
#include "shell/drawnbutton.h"

DrawnButton* MakeLitButton(QWidget* window, QPoint at, const QString& picture,
                           const QString& toolTip, const QString& objectName) {
    auto* button = new DrawnButton(window, QRect(at, QSize()));
    PictureBox* box = button->makeLitPicture();
    if (!objectName.isEmpty())
        box->setObjectName(objectName);
    box->setToolTip(toolTip);
    PaintBoxBitmap(box, picture);
    button->setRegion(QRect(at, box->size()));
    return button;
}
