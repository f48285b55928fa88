// The picture message box: a borderless face from the picture library with two or three
// drawn buttons, asked through BoxPicture and BoxResult.
#pragma once

#include <QDialog>
#include <QString>

#include "core/testanswers.h"

class DrawnButton;
class PictureBox;

// Name of the library bitmap painted as the box's face.
extern QString BoxPicture;
// In: 7 offers the middle button. Out: 6 first button / Enter, 7 middle, 2 third / Esc.
extern qint32 BoxResult;

class typebox : public QDialog {
    Q_OBJECT
public:
    explicit typebox(QWidget* parent = nullptr);
    // The button (1 to 3) under the mouse; 0 for none.
    int hoveredButton() const;
    // Button (1 to 3) whose region holds the point, honouring the two-button mode; 0 for none.
    int buttonAt(const QPoint& p) const;
protected:
    void keyPressEvent(QKeyEvent* e) override;
    // Offers the middle button as BoxResult says before the buttons see the mouse.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
private:
    void choose(int button);
    PictureBox* Pic_led;
    PictureBox* Pic_mouse;
    DrawnButton* m_buttons[3] = {};
};

// Shows typebox modal, centred on the main window, with BoxPicture and BoxResult as set by
// the caller; returns BoxResult.
qint32 ShowTypeBox();
// Tests answer the box instead of the user (core/testanswers.h): the question is the face
// and the mode as the caller set BoxPicture and BoxResult, the answer the button's result
// (6, 7 or 2).
struct TypeBoxQuestion {
    QString picture;  // BoxPicture
    qint32 mode;      // BoxResult on the way in: 7 offers the middle button
};
TestAnswers<qint32, TypeBoxQuestion>& TypeBoxAnswers();
