// Free input: a small timed editor. The user types anything into one large rich-text box
// while the window shows the elapsed time, the characters typed and the live speed. The
// clock can be paused and stopped; a text file can be opened to type on from; what was
// typed can be saved as plain or rich text; font, typing colour and background colour can
// be chosen. Nothing is compared and no result is stored.
#pragma once

#include <QColor>
#include <QFont>
#include "core/selfedit.h"
#include "shell/practicewindow.h"

class DrawnButton;
class InputBox;
class PictureBox;
class QLabel;
struct KeyStroke;

class frmFreeIn : public PracticeWindow {
    Q_OBJECT
public:
    explicit frmFreeIn(QWidget* parent = nullptr);

    // The buttons' actions.
    void start();
    void pause();  // pause, or continue when paused
    void stop();
    void open();
    void save();
    void chooseFont();
    void chooseFontColor();
    void chooseBackColor();

    // Loads a file into the box: rich text with its formats, anything else as plain text.
    // False (box unchanged) when the file cannot be read, with the reason for the user in
    // why. Only regular files are read (a FIFO or a device is never opened for reading).
    bool loadFile(const QString& path, QString* why = nullptr);
    // Saves the box: plain text when the name ends in "txt", rich text otherwise.
    bool saveFile(const QString& path);

    bool running() const { return m_running; }
    bool paused() const;
    qint64 baseCount() const { return m_baseCount; }
    // The count shown in Label3: characters typed since the last Open.
    qint64 typedCount() const { return m_count; }
    QColor typingColor() const { return m_typingColor; }

    InputBox* Text2 = nullptr;
    QLabel* Label1 = nullptr;  // speed
    QLabel* Label2 = nullptr;  // elapsed time
    QLabel* Label3 = nullptr;  // typed count
    // The buttons' lit pictures: Picture2 start, Picture3 pause, Picture4 stop, Picture5
    // open, Picture6 save, Picture7 send, Picture8 font, Picture9 font colour, Picture10
    // background colour.
    PictureBox* Picture[11] = {};

    struct ButtonSpec {
        const char* picture;
        const char* tooltip;
        int left, top;
    };
    static const ButtonSpec kButtons[11];  // indexed like Picture; 0 and 1 unused

    // Whether button i (2 to 10) is offered in the window's present state.
    bool buttonOffered(int i) const;

protected:
    void opened() override;
    void closing() override;
    void clockTick() override;

private:
    void onKeyDown(KeyStroke& k);
    void onKeyPress(KeyStroke& k);
    void onChange();
    void showCount(qint64 count);
    void clicked(int i);
    // Offers the buttons of the present state.
    void updateButtons();

    DrawnButton* m_buttons[11] = {};
    bool m_running = false;
    qint64 m_baseCount = 0;
    qint64 m_count = 0;
    QColor m_typingColor;
    bool m_backspace = false;
    int m_lastLength = 0;
    int m_selectedBefore = 0;  // the selection's length before the present edit
    SelfEditCount m_selfEdit;
};
