// The external comparison test: the user types a text from outside the program (a printed
// page) into one large box; the window times the test and counts the characters. There is
// no reference text, so no accuracy: the stored result has an empty accuracy.
#pragma once

#include <QTime>
#include <QWidget>
#include <functional>

class InputBox;
class HoverPicture;
class PictureBox;
class QLabel;
class QTimer;
struct KeyStroke;

class frmOutTest : public QWidget {
    Q_OBJECT
public:
    explicit frmOutTest(QWidget* parent = nullptr);

    // Seams for tests: the ready prompt and the result window; nullptr restores the real ones.

    // The start/end button: starts a test while none runs, ends the running one otherwise.
    void buttonClicked();
    void startTest();
    void endTest();

    bool running() const { return m_running; }
    // False when no Wubi input method was found on opening: the window then closes itself.
    bool usable() const { return m_usable; }

    PictureBox* Picture2 = nullptr;  // start/end button
    InputBox* Text2 = nullptr;       // the input box
    QLabel* Label2 = nullptr;        // elapsed time
    QLabel* Label3 = nullptr;        // typed count
    QTimer* Timer1 = nullptr;

    static constexpr QPoint kButtonSpot{31, 104};

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    HoverPicture* m_buttonHover = nullptr;
    void checkInputMethod();
    void onKeyPress(KeyStroke& k);
    void onChange();
    void onTick();

    QTime m_start;
    bool m_running = false;
    bool m_ending = false;
    bool m_opened = false;
    bool m_usable = true;
    int m_selfEdit = 0;
};
