// The result window of a speed test: shows TestResult, offers a user name, and saves the
// result to the records store, prints the window, or closes without saving.
#pragma once

#include <QDialog>
#include <QImage>

#include "core/testanswers.h"

class QLabel;
class QLineEdit;
class DrawnButton;
class PictureBox;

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
    // Prints an image of the window on the default printer. When it cannot, offers to save
    // the image as a PDF file instead, and tells the user it cannot be printed when that is
    // declined. Returns whether it was printed. The window stays open.
    bool print();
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
    bool offerPdf(const QImage& image);

    DrawnButton* m_buttons[3] = {};
};

// Printing an image of a window on the system's default printer; false when there is no
// printer or it cannot be started.
bool PrintWindowImage(const QImage& image);
// Tests print instead of the printer (core/testanswers.h): the answer is whether it printed.
TestAnswers<bool, QImage>& PrinterAnswers();

// Writes the image on an A4 page at its size on screen; returns whether the file was written.
bool WriteWindowPdf(const QImage& image, const QString& path);

// Shows the result window modal for TestResult, centred on the main window; returns when
// it closes. The test windows call this at the end of a test.
void ShowTestResult(QWidget* parent = nullptr);
// Tests look at TestResult instead of showing the window (core/testanswers.h); the
// question is the parent.
TestAnswers<void, QWidget*>& TestResultAnswers();
