// The external comparison test: the user types a text from outside the program (a printed
// page) into one large box; the window times the test and counts the characters. There is
// no reference text, so no accuracy: the stored result has an empty accuracy.
#pragma once

#include "core/selfedit.h"
#include "shell/practicewindow.h"

class InputBox;
class DrawnButton;
class PictureBox;
class QLabel;
struct KeyStroke;

class frmOutTest : public PracticeWindow {
    Q_OBJECT
public:
    explicit frmOutTest(QWidget* parent = nullptr);

    // The start/end button: starts a test while none runs, ends the running one otherwise.
    void buttonClicked();
    void startTest();
    void endTest();

    bool running() const { return m_running; }
    // False when no Wubi input method was found on opening: the window then closes itself.
    bool usable() const { return m_usable; }

    PictureBox* Picture2 = nullptr;  // the start/end button's lit picture
    InputBox* Text2 = nullptr;       // the input box
    QLabel* Label2 = nullptr;        // elapsed time
    QLabel* Label3 = nullptr;        // typed count

    static constexpr QPoint kButtonSpot{31, 104};

protected:
    // This test cannot be used without the Wubi input method: without one the user is told
    // and the window closes.
    void opened() override;
    // A running test is dropped without a result.
    void closing() override;
    void clockTick() override;

private:
    DrawnButton* m_button = nullptr;
    void onKeyPress(KeyStroke& k);
    void onChange();

    bool m_running = false;
    bool m_ending = false;
    bool m_usable = true;
    SelfEditCount m_selfEdit;
};
