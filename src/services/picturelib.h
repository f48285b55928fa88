// The picture library mybmp.dll (named bitmaps, names without regard to case) and the
// windows' own pictures in forms.rcc.
#pragma once

#include <QPixmap>
#include <QString>

class QWidget;
class PictureBox;

// Paints the named library bitmap onto the window's surface at its top-left corner.
// A missing library: "mybmp.dll文件不存在！" titled "错误信息". An unknown name: nothing.
void PaintFormBitmap(QWidget* window, const QString& name);
// Sizes the box exactly to the named bitmap and paints it into the box. Same messages.
void PaintBoxBitmap(PictureBox* box, const QString& name);

// The named library bitmap; null when the library or the name is missing (no message).
// For callers that draw sprites themselves many times a second.
QPixmap LibraryBitmap(const QString& name);
bool PictureLibraryPresent();

// A window picture from forms.rcc (backgrounds, splash, tool-bar images, radical grids);
// null when missing.
QPixmap FormPicture(const QString& name);

// Forgets what was loaded (tests that remove or replace the files).
void ResetPictureCaches();
