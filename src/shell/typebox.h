// The picture message box: a borderless face from the picture library with two or three
// drawn buttons, asked through BoxPicture and BoxResult.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class PictureBox;

// Name of the library bitmap painted as the box's face.
extern QString BoxPicture;
// In: 7 offers the middle button. Out: 6 first button / Enter, 7 middle, 2 third / Esc.
extern qint32 BoxResult;

class typebox : public QDialog {
    Q_OBJECT
public:
    explicit typebox(QWidget* parent = nullptr);
    int hoveredButton() const { return m_hover; }
    // Button (1 to 3) whose region holds the point, honouring the two-button mode; 0 for none.
    int buttonAt(const QPoint& p) const;
protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void reject() override;
private:
    void choose(int button);
    PictureBox* Pic_led;
    PictureBox* Pic_mouse;
    qint16 m_hover = 0;
};

// Shows typebox modal, centred on the main window, with BoxPicture and BoxResult as set by
// the caller; returns BoxResult.
qint32 ShowTypeBox();
// Tests answer the box instead of showing it: the handler sees BoxPicture and BoxResult as
// the caller set them and returns the button's result (6, 7 or 2). nullptr restores the box.
void SetTypeBoxHandler(std::function<qint32()> handler);
