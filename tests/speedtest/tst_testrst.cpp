// The result window: saving, printing and closing.
#include <QtTest>

#include <QLabel>
#include <QLineEdit>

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
    QVector<QImage> printed;
    const auto printer = ScopedAnswers(PrinterAnswers(), [&](const QImage& img) {
        printed << img;
        return true;
    });
    QVERIFY(w.print());
    QCOMPARE(printed.size(), 1);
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

    QVector<QImage> printed;
    const auto printer = ScopedAnswers(PrinterAnswers(), [&](const QImage& img) {
        printed << img;
        return true;
    });
    QVERIFY(w.print());
    QVERIFY(messages.entries.isEmpty());
    QCOMPARE(printed.size(), 1);
    QCOMPARE(printed[0].size() / printed[0].devicePixelRatio(), QSize(317, 208));

    // No printer, and no PDF wanted: the message, and the window goes on.
    const auto noPrinter = ScopedAnswers(PrinterAnswers(), [](const QImage&) { return false; });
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
    const auto noPrinter = ScopedAnswers(PrinterAnswers(), [](const QImage&) { return false; });
    const QString cantPrint = "The form can't be printed.";

    // Saved: the name without a suffix gets ".pdf"; nothing else is said.
    QString chosen = folder.file("成绩");
    const auto files = ScopedAnswers(FileChooserAnswers(), [&](const FileQuestion& q) {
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

    // The file dialog cancelled: as declined.
    messages.entries.clear();
    chosen.clear();
    QVERIFY(!w.print());
    QCOMPARE(messages.texts().last(), cantPrint);

    // A place that cannot be written (its folder is a file): told, and not "can't be printed".
    messages.entries.clear();
    folder.writeFile("afile", "x");
    chosen = folder.file("afile/成绩.pdf");
    QVERIFY(!w.print());
    QCOMPARE(messages.texts().size(), 2);
    QCOMPARE(messages.texts()[1], QString("PDF 文件保存失败，请检查文件名和保存位置！"));
    QVERIFY(!QFileInfo::exists(chosen));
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
