// The internal comparison test: the user types a sample text file line by line into the
// input line under (or below) each sample line; the window moves on by line and by page
// without Enter and ends the test when as many characters have been typed as the sample
// holds. Two layouts with the same behaviour: frmIntest (each sample line directly above
// its input line) and frmIntest1 (six sample lines on top, six input lines below).
#pragma once

#include <QWidget>
#include <functional>

#include "speedtest/samplepage.h"
#include "speedtest/scoring.h"

class InputBox;
class HoverPicture;
class PictureBox;
class QLabel;
class QTimer;
struct KeyStroke;

class frmIntestBase : public QWidget {
    Q_OBJECT
public:
    enum class Layout { MultiLine, OverUnder };
    static constexpr int kLines = kSampleLinesPerPage;

    frmIntestBase(Layout layout, QWidget* parent);
    ~frmIntestBase() override;

    // Seams for tests: the file dialog (returns the chosen path, empty when cancelled), the
    // ready prompt and the result window. nullptr restores the real ones.
    static void SetSampleChooser(std::function<QString(QWidget* parent)> chooser);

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

    // Controls, named as the window's designer named them.
    PictureBox* Picture2 = nullptr;   // start button
    InputBox* Text1[kLines] = {};     // sample lines
    InputBox* Text2[kLines] = {};     // input lines
    QLabel* Label2 = nullptr;         // elapsed time
    QLabel* Label3 = nullptr;         // typed count
    QLabel* Label5 = nullptr;         // sample total
    QLabel* Label7 = nullptr;         // accuracy
    QTimer* Timer1 = nullptr;

    // Box places of the two layouts: slot tops in pixels (twips / 15) and the left edge.
    static constexpr int kSlotTops[12] = {15, 44, 75, 104, 135, 164, 193, 222, 253, 282, 313, 342};
    static constexpr int kBoxLeft = 106;
    static constexpr int kBoxWidth = 492;
    static constexpr QPoint kStartSpot{31, 104};

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    HoverPicture* m_startHover = nullptr;
    void onKeyDown(int box, KeyStroke& k);
    void onKeyPress(int box, KeyStroke& k);
    void onChange(int box);
    void onSelChange(int box);
    void onTick();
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
    QTime m_start;
    bool m_running = false;
    bool m_busy = false;      // a Backspace is being handled
    int m_selfEdit = 0;       // the window is changing the boxes itself
    bool m_opened = false;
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
