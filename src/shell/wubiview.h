// The windows' side of the Wubi tables: loading them with a message when that fails, and
// showing the radicals of a code in a picture box.
#pragma once

#include <QVector>

#include "wubicode/wubidata.h"

class PictureBox;
class QPixmap;
class QWidget;

// LoadWubiTables; a missing or unreadable table file is told in a message box titled
// "系统提示" over parent (the main window when null).
bool LoadWubiTablesOrTell(QWidget* parent = nullptr);

// Clears the box (at least 72 x 18 pixels) and draws the radicals, cut from the radical
// picture, into their slots of 18 x 18 pixels.
void ShowRadicals(PictureBox* box, const QVector<RadicalCellRef>& radicals,
                  const QPixmap& radicalGrid);
