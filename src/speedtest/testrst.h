// The result window of a speed test: shows TestResult, offers a user name, and saves the
// result to the records store, prints the window, or closes without saving.
#pragma once

#include <QDialog>
#include <functional>

#include "core/testanswers.h"

class QLabel;
class QLineEdit;
class QPaintDevice;
class DrawnButton;
class PictureBox;

// Draws a page on a printer, a PDF writer or an image; false when it could not.
using PageDrawer = std::function<bool(QPaintDevice& device)>;

class TestRst : public QDialog {
    Q_OBJECT
public:
    explicit TestRst(QWidget* parent = nullptr);

    // The three picture buttons, 1 save, 2 print, 3 close; 0 for none.
    int buttonAt(const QPoint& p) const;

    // The actions of the three buttons.
    // Save: an empty (trimmed) name does nothing. A failure of the records store is told to
    // the user and the window stays open; returns whether the result was stored.
    bool save();
    // Prints the window on the default printer (drawPage). When it cannot, offers to save
    // the page as a PDF file instead, and tells the user it cannot be printed when that is
    // declined; a cancelled file dialog ends quietly. Returns whether it was printed. The
    // window stays open.
    bool print();
    // Draws the window as it stands on a page, from the page's top-left corner, at its size
    // on screen and at the device's resolution: the widgets draw themselves (QWidget::render
    // into a QPicture played into the device), so the text stays text. The name is drawn
    // without its selection, caret and focus frame, and the buttons without their lit or
    // pressed pictures. False when the device cannot be painted on.
    bool drawPage(QPaintDevice& device);
    void closeWithoutSaving();

    QLineEdit* Text1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    PictureBox* Picture1 = nullptr;
    PictureBox* Picture2 = nullptr;
    PictureBox* Picture3 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

    // The most bytes (UTF-8) of a user name the settings keep.
    static constexpr int kMaxNameBytes = 254;

private:
    void press(int i);
    QString m_lastFittingName;
    // False when the user declines the PDF file, so that the window says it cannot be printed.
    bool offerPdf(const PageDrawer& page);

    DrawnButton* m_buttons[3] = {};
};

// Prints a page on the system's default printer at its full resolution; false when there is
// no printer or it cannot be started.
bool PrintPage(const PageDrawer& page);
// Tests print instead of the printer (core/testanswers.h): the question is the page, which
// the test may draw on a device of its own; the answer is whether it printed.
TestAnswers<bool, PageDrawer>& PrinterAnswers();

// Writes the page on an A4 page of a PDF file (margins of 15 mm); returns whether the file
// was written.
bool WritePagePdf(const PageDrawer& page, const QString& path);
// The folder the PDF file is offered in: the user's documents folder, or the home folder when
// there is none.
QString PdfFolder();

// Shows the result window modal for TestResult, centred on the main window; returns when
// it closes. The test windows call this at the end of a test.
void ShowTestResult(QWidget* parent = nullptr);
// Tests look at TestResult instead of showing the window (core/testanswers.h); the
// question is the parent.
TestAnswers<void, QWidget*>& TestResultAnswers();
