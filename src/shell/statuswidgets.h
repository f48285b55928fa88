// Small pieces every typing window shares: the blue status figures. (Lit buttons drawn in
// a window's picture are DrawnButton, shell/drawnbutton.h.)
#pragma once

#include <QString>

class QLabel;
class QWidget;

// A status figure (time, count, speed): blue, bold, 14 pixels, over the window's picture.
QLabel* MakeStatusLabel(QWidget* parent, int x, int y, int width, const QString& text = QString());
