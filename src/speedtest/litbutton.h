// The drawn buttons of the test windows: each lights with a library picture that the window
// may repaint and re-title while it runs (a start button that turns into an end button).
#pragma once

#include <QPoint>
#include <QString>

class DrawnButton;
class QWidget;

// A drawn button at `at` in the window whose lit picture (the button's litPicture() box) is
// painted from the library picture `picture` and carries the tool tip; the button's region
// takes the picture's size. objectName, when given, names the lit picture's box.
DrawnButton* MakeLitButton(QWidget* window, QPoint at, const QString& picture,
                           const QString& toolTip, const QString& objectName = QString());
