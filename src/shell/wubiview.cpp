/*
 * Loads the Wubi tables with a message on failure, and draws radicals into a picture box by
 * copying square cells out of one grid picture.
 */
#include "shell/wubiview.h"

#include "core/messages.h"
#include "core/picturebox.h"
#include "shell/mainwindow_access.h"

bool LoadWubiTablesOrTell(QWidget* parent) {
    QString error;
    if (LoadWubiTables(&error))
        return true;
    ShowMessage(parent ? parent : MainWindow(), QMessageBox::Critical, QStringLiteral("系统提示"),
                error);
    return false;
}

void ShowRadicals(PictureBox* box, const QVector<RadicalCellRef>& radicals,
                  const QPixmap& radicalGrid) {
    if (!box)
        return;
    // Each side grows only if too small and is never shrunk: a 50 x 30 box becomes 72 x 30.
    if (box->width() < 4 * kRadicalCell || box->height() < kRadicalCell)
        box->resize(qMax(box->width(), 4 * kRadicalCell), qMax(box->height(), kRadicalCell));
    box->clearPicture();
    for (const RadicalCellRef& r : radicals)
        box->drawPixmap(QPoint(r.slot * kRadicalCell, 0), radicalGrid,
                        QRect(r.column * kRadicalCell, r.row * kRadicalCell, kRadicalCell,
                              kRadicalCell));
    box->update();
}
