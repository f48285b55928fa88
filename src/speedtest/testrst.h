// The result window of a speed test: shows TestResult, offers a user name, and saves the
// result to the records store, prints the window, or closes without saving.
#pragma once

#include <QDialog>
#include <QImage>
#include <functional>

class QLabel;
class QLineEdit;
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
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void showButtonsFor(const QPoint& p);
    PictureBox* button(int i) const;
    void press(int i);
    bool offerPdf(const QImage& image);
};

// Printing an image of a window. The default sends it to the system's default printer and
// returns false when there is no printer or it cannot be started. Tests replace it;
// nullptr restores the default.
using WindowPrinter = std::function<bool(const QImage& image)>;
void SetWindowPrinter(WindowPrinter printer);
bool PrintWindowImage(const QImage& image);

// Where the image goes when the user saves it as a PDF file instead: the default asks with a
// save dialog. Tests answer with a file name (empty: cancelled); nullptr restores the dialog.
using PdfFileChooser = std::function<QString(QWidget* parent)>;
void SetPdfFileChooser(PdfFileChooser chooser);
// Writes the image on an A4 page at its size on screen; returns whether the file was written.
bool WriteWindowPdf(const QImage& image, const QString& path);

// Shows the result window modal for TestResult, centred on the main window; returns when
// it closes. The test windows call this at the end of a test.
void ShowTestResult(QWidget* parent = nullptr);
// Tests look at the result instead of showing the window; nullptr restores the window.
void SetTestResultHandler(std::function<void(QWidget* parent)> handler);
