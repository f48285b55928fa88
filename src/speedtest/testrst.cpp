#include "speedtest/testrst.h"

#include "services/choosers.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPicture>
#include <QPrinterInfo>
#include <QPointer>

#include "services/picturelib.h"
#include "shell/drawnbutton.h"
#include "shell/mainwindow_access.h"
#include "core/messages.h"
#include "core/picturebox.h"
#include "core/settings.h"
#include "speedtest/litbutton.h"
#include "speedtest/records.h"
#include "speedtest/scoring.h"

namespace {

const QColor kBlue(0, 0, 255);
const int kButtonTop = 3;
const int kButtonLefts[3] = {227, 257, 287};
const char* const kLitPictures[3] = {"freef1", "freef3", "freef5"};
const char* const kPressedPictures[3] = {"freef2", "freef4", "freef6"};
const char* const kTips[3] = {"保存测试结果", "打印测试结果", "关闭"};

QLabel* makeLabel(QWidget* parent, int y) {
    auto* label = new QLabel(parent);
    label->setFont(QFont(QStringLiteral("宋体"), 12));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, kBlue);
    label->setPalette(pal);
    label->setAutoFillBackground(false);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(101, y, 317 - 101 - 6, 20);
    return label;
}

// Long texts (a long date form of the system) shrink to the label's width instead of
// being cut off.
void fitLabelText(QLabel* label, const QString& text) {
    QFont font(QStringLiteral("宋体"), 12);
    while (font.pointSize() > 6 && QFontMetrics(font).horizontalAdvance(text) > label->width())
        font.setPointSize(font.pointSize() - 1);
    label->setFont(font);
    label->setText(text);
}

// Prints the page on the default printer, from the top left corner of its printable area.
bool printOnDefaultPrinter(const PageDrawer& page) {
    if (!page || QPrinterInfo::availablePrinters().isEmpty())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull())
        printer.setPrinterName(info.printerName());
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return false;  // no real printer behind it: it would silently write a file
    printer.setDocName(QStringLiteral("测试成绩"));
    return page(printer);
}

// Restores a widget's visibility on every way out.
class KeptVisibility {
public:
    explicit KeptVisibility(QWidget* w) : m_widget(w), m_visible(!w->isHidden()) {}
    ~KeptVisibility() { m_widget->setVisible(m_visible); }
    KeptVisibility(const KeptVisibility&) = delete;
    KeptVisibility& operator=(const KeptVisibility&) = delete;

private:
    QWidget* m_widget;
    bool m_visible;
};

}  // namespace

TestAnswers<bool, PageDrawer>& PrinterAnswers() {
    static TestAnswers<bool, PageDrawer> answers;
    return answers;
}

bool WritePagePdf(const PageDrawer& page, const QString& path) {
    if (!page)
        return false;
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    pdf.setTitle(QStringLiteral("测试成绩"));
    pdf.setCreator(QStringLiteral("键途"));
    // QPdfWriter opens its file only when a painter begins on it; a place that cannot be
    // written fails there.
    return page(pdf) && QFileInfo(path).isFile();
}

bool PrintPage(const PageDrawer& page) {
    if (PrinterAnswers().answering())
        return PrinterAnswers().answer(page);
    return printOnDefaultPrinter(page);
}

QString PdfFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

TestRst::TestRst(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setFixedSize(317, 208);
    setMouseTracking(true);

    // Background with the frame, the captions and the resting buttons.
    PaintFormBitmap(this, QStringLiteral("csjg"));

    // The three buttons, lit under the pointer; every region has the size of the save button.
    PictureBox** boxes[3] = {&Picture1, &Picture2, &Picture3};
    for (int i = 0; i < 3; ++i) {
        DrawnButton* button = MakeLitButton(this, QPoint(kButtonLefts[i], kButtonTop),
                                            QString::fromLatin1(kLitPictures[i]),
                                            QString::fromUtf8(kTips[i]));
        m_buttons[i] = button;
        PictureBox* box = button->litPicture();
        *boxes[i] = box;
        if (box->width() <= 0 || box->height() <= 0)
            box->resize(22, 22);
        connect(button, &DrawnButton::clicked, this, [this, i] { press(i + 1); });
    }
    for (DrawnButton* button : m_buttons)
        button->setRegion(QRect(button->region().topLeft(), Picture1->size()));

    Text1 = new QLineEdit(this);
    Text1->setFrame(false);
    Text1->setFont(QFont(QStringLiteral("宋体"), 12));
    QPalette pal = Text1->palette();
    pal.setColor(QPalette::Text, kBlue);
    Text1->setPalette(pal);
    Text1->setGeometry(101, 46, 115, 20);
    Text1->setMaxLength(255);
    // The name is kept as the next test's default, where a text keeps at most 254 bytes:
    // the box takes no more than that, rather than cutting the name later without a word.
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.toUtf8().size() <= kMaxNameBytes) {
            m_lastFittingName = text;
            return;
        }
        QApplication::beep();
        Text1->setText(m_lastFittingName);
    });
    // Enter in the name box saves, as the save button does.
    connect(Text1, &QLineEdit::returnPressed, this, [this] { press(1); });

    Label1 = makeLabel(this, 79);
    Label2 = makeLabel(this, 112);
    Label3 = makeLabel(this, 143);
    Label4 = makeLabel(this, 173);

    Text1->setText(Settings.Intest.LastUserName);
    Label1->setText(TestResult.speedText + QStringLiteral("字/分"));
    Label2->setText(TestResult.typedCountText);
    Label3->setText(TestResult.accuracyText);
    fitLabelText(Label4, LongDateText(TestResult.endDate) + QStringLiteral("  ")
                             + LongTimeText(TestResult.endTime));
    Text1->selectAll();
    Text1->setFocus();
}

int TestRst::buttonAt(const QPoint& p) const {
    for (int i = 0; i < 3; ++i)
        if (m_buttons[i]->contains(p))
            return i + 1;
    return 0;
}

void TestRst::showEvent(QShowEvent* e) {
    // Centred on the main window.
    if (QWidget* main = MainWindow()) {
        const QPoint centre = main->mapToGlobal(main->rect().center());
        move(centre - QPoint(width() / 2, height() / 2));
    }
    Text1->setFocus();
    Text1->selectAll();
    QDialog::showEvent(e);
}

void TestRst::press(int i) {
    switch (i) {
    case 1: save(); break;
    case 2: print(); break;
    case 3: closeWithoutSaving(); break;
    default: break;
    }
}

bool TestRst::save() {
    const QString name = Text1->text().trimmed();
    if (name.isEmpty())
        return false;
    PaintBoxBitmap(Picture1, QStringLiteral("freef2"));
    Picture1->repaint();

    TestRecord record;
    record.userName = name;
    record.speed = TestResult.speedText;
    record.wordNums = qint16(qBound(0, TestResult.typedCountText.toInt(), 32767));
    record.rate = TestResult.accuracyText;
    record.curTime = TestResult.endTime;
    record.curDate = TestResult.endDate;

    RecordsStore store;
    const bool stored = store.open() && store.add(record);
    const QString path = store.path();
    const QString error = store.errorText();
    store.close();

    PaintBoxBitmap(Picture1, QStringLiteral("freef1"));
    if (!stored) {
        // The window stays open: the result can be saved again or printed.
        ShowMessage(this, QMessageBox::Critical, QStringLiteral("错误提示"),
                    QStringLiteral("测试结果没有保存。\n\n成绩记录文件无法打开或写入：\n%1\n%2\n\n"
                                   "请检查该文件及其所在文件夹后再点“保存”，或者先打印测试结果。")
                        .arg(QDir::toNativeSeparators(path), error));
        return false;
    }

    Settings.Intest.LastUserName = name;
    WriteSetting(QStringLiteral("Intest"), QStringLiteral("LastUserName"), name);
    accept();
    return true;
}

bool TestRst::print() {
    PaintBoxBitmap(Picture2, QStringLiteral("freef4"));
    Picture2->repaint();
    QPointer<TestRst> self(this);
    const PageDrawer page = [self](QPaintDevice& device) { return self && self->drawPage(device); };
    const bool printed = PrintPage(page);
    if (!self)
        return printed;
    if (!printed && !offerPdf(page))
        ShowMessage(this, QMessageBox::NoIcon, QStringLiteral("系统提示"),
                    QStringLiteral("The form can't be printed."), QMessageBox::Ok);
    if (self)
        PaintBoxBitmap(Picture2, QStringLiteral("freef3"));
    return printed;
}

bool TestRst::drawPage(QPaintDevice& device) {
    // The widgets draw themselves into a recording first: drawn straight into a printer's
    // painter, QWidget::render would draw them into a pixmap and print that.
    QPicture picture;
    {
        QPainter recorder;
        if (!recorder.begin(&picture))
            return false;
        // The buttons' pictures show only under the pointer and while pressed.
        KeptVisibility keep1(Picture1), keep2(Picture2), keep3(Picture3);
        Picture1->hide();
        Picture2->hide();
        Picture3->hide();
        // The name without its selection, caret and focus frame; all three come back after.
        const bool focused = Text1->hasFocus();
        const int selectionStart = Text1->selectionStart();
        const int selectionLength = Text1->selectionLength();
        const int cursor = Text1->cursorPosition();
        Text1->deselect();
        if (focused)
            Text1->clearFocus();
        render(&recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        if (focused)
            Text1->setFocus(Qt::OtherFocusReason);
        if (selectionLength > 0 && cursor == selectionStart)
            Text1->setSelection(selectionStart + selectionLength, -selectionLength);
        else if (selectionLength > 0)
            Text1->setSelection(selectionStart, selectionLength);
        else
            Text1->setCursorPosition(cursor);
        if (!recorder.end())
            return false;
    }
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Played from the recording's resolution (the screen's) to the device's: the layout
    // is the window's at its size on screen, the text is text at the device's resolution.
    painter.drawPicture(0, 0, picture);
    return painter.end();
}

bool TestRst::offerPdf(const PageDrawer& page) {
    if (ShowMessage(this, QMessageBox::Question, QStringLiteral("系统提示"),
                    QStringLiteral("测试结果无法打印（可能没有安装打印机）。\n要把它保存为 PDF 文件吗？"),
                    QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    QString path = ChooseSaveFile(this, QStringLiteral("测试结果保存为"),
                                  PdfFolder() + QStringLiteral("/测试成绩.pdf"),
                                  QStringLiteral("PDF 文件 (*.pdf)"));
    if (path.trimmed().isEmpty())
        return true;  // the user changed their mind: nothing more to say
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    if (!WritePagePdf(page, path))
        ShowMessage(this, QMessageBox::Critical, QStringLiteral("错误提示"),
                    QStringLiteral("PDF 文件保存失败，请检查文件名和保存位置！"));
    return true;
}

void TestRst::closeWithoutSaving() {
    PaintBoxBitmap(Picture3, QStringLiteral("freef6"));
    Picture3->repaint();
    reject();
}

TestAnswers<void, QWidget*>& TestResultAnswers() {
    static TestAnswers<void, QWidget*> answers;
    return answers;
}

void ShowTestResult(QWidget* parent) {
    if (TestResultAnswers().answering()) {
        TestResultAnswers().answer(parent);
        return;
    }
    TestRst window(parent ? parent : MainWindow());
    window.exec();
}
