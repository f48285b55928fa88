// The internal comparison test: the user types a sample text file line by line into the
// input line under (or below) each sample line; the window moves on by line and by page
// without Enter and ends the test when as many characters have been typed as the sample
// holds. Two layouts with the same behaviour: frmIntest (each sample line directly above
// its input line) and frmIntest1 (six sample lines on top, six input lines below).
#pragma once

#include "core/selfedit.h"
#include "shell/practicewindow.h"
#include "speedtest/samplepage.h"
#include "speedtest/scoring.h"

class InputBox;
class DrawnButton;
class PictureBox;
class QLabel;
struct KeyStroke;

class frmIntestBase : public PracticeWindow {
    Q_OBJECT
public:
    enum class Layout { MultiLine, OverUnder };
    static constexpr int kLines = kSampleLinesPerPage;

    frmIntestBase(Layout layout, QWidget* parent);
    ~frmIntestBase() override;

    // The start button's action: choose a sample, load its first page, wait for the ready
    // prompt and start the clock.
    void startTest();
    // Loads the next page of the sample into the six line pairs.
    void LoadSamplePage();
    // Characters of the whole sample, counted over trimmed lines.
    qint64 CountSampleChars();
    // Makes line n the current line: its input box alone is enabled and has the focus.
    void ActivateInputLine(int n);

    bool running() const { return m_running; }
    int currentLine() const { return m_current; }
    const TypingCounters& counters() const { return m_counters; }
    const ComparisonLine& line(int i) const { return m_lines[i]; }
    qint64 sampleTotal() const { return m_total; }
    Layout layout() const { return m_layout; }

    // The controls.
    PictureBox* Picture2 = nullptr;   // the start button's lit picture
    InputBox* Text1[kLines] = {};     // sample lines
    InputBox* Text2[kLines] = {};     // input lines
    QLabel* Label2 = nullptr;         // elapsed time
    QLabel* Label3 = nullptr;         // typed count
    QLabel* Label5 = nullptr;         // sample total
    QLabel* Label7 = nullptr;         // accuracy

    // Box places of the two layouts: the tops of the twelve slots and the left edge, in pixels.
    static constexpr int kSlotTops[12] = {15, 44, 75, 104, 135, 164, 193, 222, 253, 282, 313, 342};
    static constexpr int kBoxLeft = 106;
    static constexpr int kBoxWidth = 492;
    static constexpr QPoint kStartSpot{31, 104};

protected:
    // The Wubi input method (the window works without one) and the music.
    void opened() override;
    // A test in progress is dropped without a result.
    void closing() override;
    void clockTick() override;

private:
    DrawnButton* m_startButton = nullptr;
    void onKeyDown(int box, KeyStroke& k);
    void onKeyPress(int box, KeyStroke& k);
    void onChange(int box);
    void onSelChange(int box);
    void backspace();
    void newInput();
    void putBack(int box);
    void highlightNext(int n);
    void updateDisplay();
    void endTest();
    void abandonTest();
    void caretToEnd(InputBox* box);

    Layout m_layout;
    SampleFile m_file;
    ComparisonLine m_lines[kLines];
    TypingCounters m_counters;
    int m_current = 0;
    qint64 m_total = 0;
    bool m_running = false;
    bool m_busy = false;      // a Backspace is being handled
    SelfEditCount m_selfEdit;  // the window is changing the boxes itself
};

class frmIntest : public frmIntestBase {
    Q_OBJECT
public:
    explicit frmIntest(QWidget* parent = nullptr) : frmIntestBase(Layout::MultiLine, parent) {}
};

class frmIntest1 : public frmIntestBase {
    Q_OBJECT
public:
    explicit frmIntest1(QWidget* parent = nullptr) : frmIntestBase(Layout::OverUnder, parent) {}
};
