// Small Wubi tables and radical pictures for the tests.
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>

#include "core/picturebox.h"
#include "wubicode/wubidata.h"

namespace wubitest {

// The first-level characters, one per key A to Y.
inline QString level1() { return QStringLiteral("工了以在有地一上不是中国同民为这我的要和产发人经主"); }

// A radical picture whose every cell has a colour of its own, so a drawn cell tells where it
// came from; version shifts the colours so the 86 and 98 pictures differ.
inline QColor cellColor(int column, int row, int version = 86) {
    return QColor(row * 10, column * 25, version == 86 ? 100 : 200);
}
inline QPixmap radicalGrid(int version = 86) {
    QImage img(10 * kRadicalCell, 25 * kRadicalCell, QImage::Format_ARGB32);
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 10; ++c)
            for (int y = 0; y < kRadicalCell; ++y)
                for (int x = 0; x < kRadicalCell; ++x)
                    img.setPixelColor(c * kRadicalCell + x, r * kRadicalCell + y, cellColor(c, r, version));
    return QPixmap::fromImage(img);
}

// The colour in the middle of a slot of a radical display; alpha 0 when the slot is empty.
inline QColor slotColor(const PictureBox& box, int slot, const QColor& background = QColor()) {
    const QImage img = box.image().toImage();
    const QPoint p(slot * kRadicalCell + kRadicalCell / 2, kRadicalCell / 2);
    if (!img.rect().contains(p)) return background.isValid() ? background : QColor(0, 0, 0, 0);
    return img.pixelColor(p);
}

} // namespace wubitest
