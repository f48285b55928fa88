// The result window: saving, printing and closing.
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

#include "core/apppaths.h"
#include "core/picturebox.h"
#include "core/settings.h"
#include "speedtest/records.h"
#include "speedtest/scoring.h"
#include "services/choosers.h"
#include "speedtest/testrst.h"
#include "testenv.h"

namespace {

void setResult(const QString& accuracy) {
    TestResult.speedText = "45.50";
    TestResult.typedCountText = "91";
    TestResult.accuracyText = accuracy;
    TestResult.endTime = QTime(14, 3, 5);
    TestResult.endDate = QDate(2024, 3, 9);
}

QVector<TestRecord> allRows() {
    QVector<TestRecord> rows, part;
    RecordsStore store;
    if (!store.open())
        return rows;
    store.read(RecordsRead::InternalRecords, &part);
    rows << part;
    store.read(RecordsRead::ExternalRecords, &part);
    rows << part;
    return rows;
}

// The text of a PDF file as pdftotext reads it (poppler-utils); a null string when the tool
// is missing or fails.
QString pdfText(const QString& path) {
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (tool.isEmpty())
        return QString();
    QProcess p;
    p.start(tool, {"-enc", "UTF-8", path, "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// With JIANTU_KEEP_PRINTED set to a folder, the printed pages are copied there to be looked at.
void keepPrinted(const QString& path, const QString& name) {
    const QString keep = qEnvironmentVariable("JIANTU_KEEP_PRINTED");
    if (keep.isEmpty())
        return;
    QDir().mkpath(keep);
    QFile::remove(keep + "/" + name);
    QFile::copy(path, keep + "/" + name);
}

// Sets an environment variable for a scope.
class EnvironmentScope {
public:
    EnvironmentScope(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        qputenv(name, value);
    }
    ~EnvironmentScope() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

}  // namespace

class TestTestRst : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallQuietServices(); }
    void showsTheResult();
    void saveName_data();
    void saveName();
    void closeKeepsName();
    void saveFailureKeepsWindowOpen();
    void enterSavesAndNameFitsTheStore();
    void print();
    void noPrinterOffersPdf();
    void pdfOfferedInDocumentsOrHome();
    void printedPageKeepsItsText();
    void buttonSpots();
};

void TestTestRst::showsTheResult() {
    TestProgramFolder folder;
    setResult("94.00%");
    TestRst w;
    QCOMPARE(w.Text1->text(), QString("Tovi"));
    QCOMPARE(w.Text1->selectedText(), QString("Tovi"));
    QCOMPARE(w.Label1->text(), QString("45.50字/分"));
    QCOMPARE(w.Label2->text(), QString("91"));
    QCOMPARE(w.Label3->text(), QString("94.00%"));
    QCOMPARE(w.Label4->text(), LongDateText(QDate(2024, 3, 9)) + "  " + LongTimeText(QTime(14, 3, 5)));
    QVERIFY(!w.Label4->text().contains("UTC"));
    QCOMPARE(w.size(), QSize(317, 208));
    QVERIFY(w.Picture1->isHidden() && w.Picture2->isHidden() && w.Picture3->isHidden());
}

void TestTestRst::saveName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("accuracy");
    QTest::addColumn<QString>("stored");  // empty: nothing stored, window stays open
    QTest::newRow("trimmed") << "  李四  " << "94.00%" << "李四";
    QTest::newRow("hostile name kept as typed") << "'); drop table test; --" << "94.00%"
                                                << "'); drop table test; --";
    QTest::newRow("external test") << "O'Brien" << "" << "O'Brien";
    QTest::newRow("spaces only") << "   " << "94.00%" << "";
    QTest::newRow("empty") << "" << "94.00%" << "";
}

void TestTestRst::saveName() {
    QFETCH(QString, typed);
    QFETCH(QString, accuracy);
    QFETCH(QString, stored);
    TestProgramFolder folder;
    setResult(accuracy);
    MessageRecorder messages;

    TestRst w;
    w.show();
    w.Text1->setText(typed);
    const bool saved = w.save();
    QVERIFY(messages.entries.isEmpty());

    const QVector<TestRecord> rows = allRows();
    if (stored.isEmpty()) {
        QVERIFY(!saved);
        QVERIFY(w.isVisible());
        QVERIFY(rows.isEmpty());
        QCOMPARE(Settings.Intest.LastUserName, QString("Tovi"));
        return;
    }
    QVERIFY(saved);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].userName, stored);
    QCOMPARE(rows[0].speed, QString("45.50"));
    QCOMPARE(rows[0].wordNums, qint16(91));
    QCOMPARE(rows[0].rate, accuracy);
    QCOMPARE(rows[0].curTime, QTime(14, 3, 5));
    QCOMPARE(rows[0].curDate, QDate(2024, 3, 9));

    // The new name is the default next time, also after reading the settings file again.
    QCOMPARE(Settings.Intest.LastUserName, stored);
    Settings = SettingsRecord();
    LoadSettings();
    QCOMPARE(Settings.Intest.LastUserName, stored);
}

void TestTestRst::closeKeepsName() {
    TestProgramFolder folder;
    setResult("94.00%");
    TestRst w;
    w.show();
    w.Text1->setText("王五");
    w.closeWithoutSaving();
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QCOMPARE(Settings.Intest.LastUserName, QString("Tovi"));
    QVERIFY(allRows().isEmpty());
}

void TestTestRst::enterSavesAndNameFitsTheStore() {
    TestProgramFolder folder;
    setResult("94.00%");
    MessageRecorder messages;
    TestRst w;
    w.show();
    // A name longer than the settings keep is refused where it is typed, not cut later.
    const QString fits = QString(84, QChar(u'张'));  // 252 bytes
    w.Text1->setText(fits);
    w.Text1->setText(fits + QStringLiteral("张"));   // 255 bytes
    QCOMPARE(w.Text1->text(), fits);
    QTest::keyClick(w.Text1, Qt::Key_Return);
    QVERIFY(!w.isVisible());
    const QVector<TestRecord> rows = allRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].userName, fits);
    QCOMPARE(Settings.Intest.LastUserName, fits);
    LoadSettings();
    QCOMPARE(Settings.Intest.LastUserName, fits);  // read back whole
}

void TestTestRst::saveFailureKeepsWindowOpen() {
    TestProgramFolder folder;
    setResult("94.00%");
    QDir().mkpath(folder.file("record.mdb"));  // a folder where the store's file should be
    MessageRecorder messages;

    TestRst w;
    w.show();
    w.Text1->setText("赵六");
    QVERIFY(!w.save());
    QCOMPARE(messages.entries.size(), 1);
    QCOMPARE(messages.entries[0].icon, QMessageBox::Critical);
    QCOMPARE(messages.entries[0].title, QString("错误提示"));
    QVERIFY(messages.entries[0].text.contains("没有保存"));
    QVERIFY(w.isVisible());
    QCOMPARE(Settings.Intest.LastUserName, QString("Tovi"));

    // The result can still be printed, and saved once the store works again.
    int printed = 0;
    const auto printer = ScopedAnswers(PrinterAnswers(), [&](const PageDrawer&) {
        ++printed;
        return true;
    });
    QVERIFY(w.print());
    QCOMPARE(printed, 1);
    QVERIFY(w.isVisible());
    QDir(folder.file("record.mdb")).removeRecursively();
    QVERIFY(w.save());
    QCOMPARE(allRows().size(), 1);
}

void TestTestRst::print() {
    TestProgramFolder folder;
    setResult("94.00%");
    MessageRecorder messages;
    TestRst w;
    w.show();

    // The printer gets the page to draw; drawn on a 96 dpi image it is the window's size,
    // and the name's selection, the caret and the lit buttons are not on it.
    QVector<QImage> printed;
    const auto printer = ScopedAnswers(PrinterAnswers(), [&](const PageDrawer& page) {
        QImage image(317, 208, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        if (!page(image))
            return false;
        printed << image;
        return true;
    });
    QTest::mouseMove(&w, QPoint(262, 15));  // the print button lit under the pointer
    QVERIFY(w.Picture2->isVisible());
    QVERIFY(w.print());
    QVERIFY(messages.entries.isEmpty());
    QCOMPARE(printed.size(), 1);
    const QImage onScreen = w.grab().toImage().scaled(317, 208);
    QCOMPARE(printed[0].pixelColor(5, 190), onScreen.pixelColor(5, 190));  // the background
    const QRect nameBox = w.Text1->geometry();
    const QColor highlight = w.Text1->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor inactiveHighlight = w.Text1->palette().color(QPalette::Inactive, QPalette::Highlight);
    int blue = 0;
    for (int y = nameBox.top(); y <= nameBox.bottom(); ++y)
        for (int x = nameBox.left(); x <= nameBox.right(); ++x) {
            const QColor c = printed[0].pixelColor(x, y);
            QVERIFY2(c != highlight && c != inactiveHighlight,
                     qPrintable(QString("selection at %1,%2").arg(x).arg(y)));
            if (c.blue() > 150 && c.red() < 120 && c.green() < 120)
                ++blue;
        }
    QVERIFY(blue > 0);  // the name itself, in blue
    // The window is as it was: the name still selected, the button still lit.
    QCOMPARE(w.Text1->selectedText(), QString("Tovi"));
    QVERIFY(w.Picture2->isVisible());

    // No printer, and no PDF wanted: the message, and the window goes on.
    const auto noPrinter = ScopedAnswers(PrinterAnswers(), [](const PageDrawer&) { return false; });
    messages.answer = QMessageBox::No;
    int asked = 0;
    const auto files = ScopedAnswers(FileChooserAnswers(), [&](const FileQuestion&) {
        ++asked;
        return QString();
    });
    QVERIFY(!w.print());
    QCOMPARE(asked, 0);
    QCOMPARE(messages.texts().size(), 2);
    QCOMPARE(messages.entries[0].icon, QMessageBox::Question);
    QCOMPARE(messages.texts().last(), QString("The form can't be printed."));
    QCOMPARE(messages.entries[1].icon, QMessageBox::NoIcon);
    QVERIFY(w.isVisible());
    QVERIFY(allRows().isEmpty());
}

void TestTestRst::noPrinterOffersPdf() {
    TestProgramFolder folder;
    setResult("94.00%");
    MessageRecorder messages(QMessageBox::Yes);
    TestRst w;
    w.show();
    const auto noPrinter = ScopedAnswers(PrinterAnswers(), [](const PageDrawer&) { return false; });
    const QString cantPrint = "The form can't be printed.";

    // Saved: the name without a suffix gets ".pdf"; nothing else is said.
    QString chosen = folder.file("成绩");
    QVector<FileQuestion> asked;
    const auto files = ScopedAnswers(FileChooserAnswers(), [&](const FileQuestion& q) {
        asked << q;
        return q.save ? chosen : QString();
    });
    QVERIFY(!w.print());
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY(messages.texts()[0].contains("PDF"));
    QFile pdf(folder.file("成绩.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    QVERIFY(pdf.size() > 1000);
    QVERIFY(w.isVisible());

    QCOMPARE(asked.size(), 1);
    QVERIFY(asked[0].save);
    QCOMPARE(asked[0].folder, PdfFolder() + "/测试成绩.pdf");

    // The file dialog cancelled: the user changed their mind, and nothing more is said.
    messages.entries.clear();
    chosen.clear();
    QVERIFY(!w.print());
    QCOMPARE(messages.texts().size(), 1);  // the offer only
    QVERIFY(messages.texts()[0].contains("PDF"));
    QVERIFY(w.isVisible());

    // A place that cannot be written (its folder is a file): told, and not "can't be printed".
    messages.entries.clear();
    folder.writeFile("afile", "x");
    chosen = folder.file("afile/成绩.pdf");
    QVERIFY(!w.print());
    QCOMPARE(messages.texts().size(), 2);
    QCOMPARE(messages.texts()[1], QString("PDF 文件保存失败，请检查文件名和保存位置！"));
    QVERIFY(!messages.texts().contains(cantPrint));
    QVERIFY(!QFileInfo::exists(chosen));
}

// The save dialog opens in the user's documents folder, or in the home folder when there
// is none; never in the program's or the samples' folder.
void TestTestRst::pdfOfferedInDocumentsOrHome() {
    TestProgramFolder folder;
    setResult("94.00%");
    QTemporaryDir home;
    const EnvironmentScope homeScope("HOME", home.path().toLocal8Bit());
    const EnvironmentScope configScope("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
    MessageRecorder messages(QMessageBox::Yes);
    const auto noPrinter = ScopedAnswers(PrinterAnswers(), [](const PageDrawer&) { return false; });
    QStringList folders;
    const auto files = ScopedAnswers(FileChooserAnswers(), [&](const FileQuestion& q) {
        folders << q.folder;
        return QString();  // cancelled
    });
    TestRst w;
    w.show();

    QVERIFY(!w.print());
    QVERIFY(QDir().mkpath(home.path() + "/Documents"));
    QVERIFY(!w.print());
    // A documents folder of the user's own choosing (xdg-user-dirs).
    QVERIFY(QDir().mkpath(home.path() + "/.config"));
    QVERIFY(QDir().mkpath(home.path() + "/文档"));
    QFile dirs(home.path() + "/.config/user-dirs.dirs");
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/文档\"\n");
    dirs.close();
    QVERIFY(!w.print());

    QCOMPARE(folders, (QStringList{home.path() + "/测试成绩.pdf", home.path() + "/Documents/测试成绩.pdf",
                                   home.path() + "/文档/测试成绩.pdf"}));
    QCOMPARE(messages.texts().size(), 3);  // three offers, nothing else
}

// The page on the printer and in the PDF file is drawn, not pasted as a picture: the name and
// the speed can be found in it as text.
void TestTestRst::printedPageKeepsItsText() {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext (Debian package poppler-utils) is not installed: the text of the "
              "printed page cannot be read back");
    TestProgramFolder folder;
    setResult("94.00%");
    MessageRecorder messages(QMessageBox::Yes);
    TestRst w;
    w.show();
    w.Text1->setText("王小明");
    w.Text1->selectAll();

    // A printer at its full resolution, writing a PDF file in place of paper.
    const QString printedPath = folder.file("printer.pdf");
    {
        const auto printer = ScopedAnswers(PrinterAnswers(), [&](const PageDrawer& page) {
            QPrinter p(QPrinter::HighResolution);
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(printedPath);
            p.setPageSize(QPageSize(QPageSize::A4));
            return page(p);
        });
        QVERIFY(w.print());
    }
    // No printer: the PDF file offered instead.
    const QString savedPath = folder.file("成绩.pdf");
    const auto noPrinter = ScopedAnswers(PrinterAnswers(), [](const PageDrawer&) { return false; });
    const auto files = ScopedAnswers(FileChooserAnswers(), [&](const FileQuestion&) { return savedPath; });
    QVERIFY(!w.print());
    QCOMPARE(messages.texts().size(), 1);  // the offer only

    for (const QString& path : {printedPath, savedPath}) {
        keepPrinted(path, QFileInfo(path).fileName());
        const QString text = pdfText(path);
        QVERIFY2(!text.isNull(), qPrintable("pdftotext could not read " + path));
        QVERIFY2(text.contains("王小明"), qPrintable(text));
        QVERIFY2(text.contains("45.50字/分"), qPrintable(text));
        QVERIFY2(text.contains("94.00%"), qPrintable(text));
        QVERIFY2(text.contains("91"), qPrintable(text));
    }
    QCOMPARE(w.Text1->selectedText(), QString("王小明"));
}

void TestTestRst::buttonSpots() {
    TestProgramFolder folder;
    setResult("94.00%");
    TestRst w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.Picture1->size(), QSize(22, 22));

    QCOMPARE(w.buttonAt(QPoint(228, 4)), 1);
    QCOMPARE(w.buttonAt(QPoint(227, 10)), 0);  // edges are outside
    QCOMPARE(w.buttonAt(QPoint(240, 3)), 0);
    QCOMPARE(w.buttonAt(QPoint(240, 25)), 0);
    QCOMPARE(w.buttonAt(QPoint(270, 24)), 2);
    QCOMPARE(w.buttonAt(QPoint(300, 10)), 3);
    QCOMPARE(w.buttonAt(QPoint(150, 100)), 0);

    QTest::mouseMove(&w, QPoint(270, 12));
    QVERIFY(w.Picture1->isHidden() && w.Picture2->isVisible() && w.Picture3->isHidden());
    QTest::mouseMove(&w, QPoint(150, 100));
    QVERIFY(w.Picture1->isHidden() && w.Picture2->isHidden() && w.Picture3->isHidden());

    // A click on the close spot closes without saving.
    QTest::mouseMove(&w, QPoint(300, 12));
    QTest::mouseClick(w.Picture3, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(!w.isVisible());
    QVERIFY(allRows().isEmpty());
}

QTEST_MAIN(TestTestRst)
#include "tst_testrst.moc"
