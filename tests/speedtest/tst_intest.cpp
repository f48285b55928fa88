// The comparison test windows driven with keys: the internal test over an eight-line sample
// (line and page moves, Backspace onto the line above, the end into the result), its start
// failures and layouts, and the external test's start, Ctrl+Enter end and missing Wubi.
#include <QLabel>
#include <QtTest>
#include <QLineEdit>
#include <optional>

#include "services/choosers.h"
#include "services/inputmethod.h"
#include "core/apppaths.h"
#include "core/inputbox.h"
#include "core/picturebox.h"
#include "core/settings.h"
#include "shell/ready.h"
#include "speedtest/frmintest.h"
#include "speedtest/testrst.h"
#include "speedtest/frmouttest.h"
#include "speedtest/scoring.h"
#include "testenv.h"
#include "typing.h"

namespace {

const QString kEightLines = QStringLiteral(
    "ab\r\n  cd  \r\n中文\r\nef\r\ngh\r\nij\r\nkl\r\nmn\r\n");

} // namespace

class TestComparisonWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void internalTestOverTwoPages();
    void internalTestStartFailures();
    void internalTestLayoutsAndFonts();
    void longSampleLineScrollsAhead_data();
    void longSampleLineScrollsAhead();
    void externalTestStartAndCtrlEnter();
    void externalTestClosesWithoutWubi();

private:
    std::optional<TestAnswers<QString, FileQuestion>::Scope> m_sampleChooser;
    std::optional<TestAnswers<void>::Scope> m_ready;
    std::optional<TestAnswers<void, QWidget*>::Scope> m_result;
    int m_readyShown = 0;
    int m_resultShown = 0;
    TestResultRecord m_shownResult;
    QString m_chosen;
};

void TestComparisonWindows::initTestCase() { InstallQuietServices(); }

void TestComparisonWindows::init() {
    m_readyShown = m_resultShown = 0;
    m_chosen.clear();
    m_sampleChooser.emplace(FileChooserAnswers(), [this](const FileQuestion&) { return m_chosen; });
    m_ready.emplace(ReadyPromptAnswers(), [this] { ++m_readyShown; });
    m_result.emplace(TestResultAnswers(), [this](QWidget*) {
        ++m_resultShown;
        m_shownResult = TestResult;
    });
}

void TestComparisonWindows::cleanup() {
    m_sampleChooser.reset();
    m_ready.reset();
    m_result.reset();
}

void TestComparisonWindows::internalTestOverTwoPages() {
    TestProgramFolder folder;
    MessageRecorder messages;
    TestClock clock;
    folder.writeFile("Samples/eight.txt", kEightLines.toUtf8());
    m_chosen = folder.file("Samples/eight.txt");

    frmIntest w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.startTest();
    QCOMPARE(m_readyShown, 1);
    QVERIFY(w.running());
    QCOMPARE(w.Label5->text(), QStringLiteral("16"));
    QCOMPARE(w.Label2->text(), QStringLiteral("00:00"));
    QCOMPARE(w.Text1[1]->text(), QStringLiteral("cd"));  // trimmed
    QCOMPARE(w.currentLine(), 0);
    QVERIFY(w.Text2[0]->isEnabled() && !w.Text2[1]->isEnabled());

    // Line 0 typed right: the input moves to line 1 without Enter.
    TypeText(w.Text2[0], "a");
    QTest::keyClick(w.Text2[0], Qt::Key_Return);  // Enter is discarded
    QCOMPARE(w.Text2[0]->text(), QStringLiteral("a"));
    QVERIFY(w.Text2[0]->hasFocus());
    QLineEdit elsewhere(&w);  // in the main window the focus chain goes on to other controls
    elsewhere.show();
    QTest::keyClick(w.Text2[0], Qt::Key_Tab);  // so is Tab, and the focus stays on the line
    QVERIFY(w.Text2[0]->hasFocus());
    QTest::keyClick(w.Text2[0], Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(w.Text2[0]->hasFocus());
    QCOMPARE(w.Text2[0]->text(), QStringLiteral("a"));
    TypeText(w.Text2[0], "b");
    QCOMPARE(w.currentLine(), 1);
    QVERIFY(!w.Text2[0]->isEnabled() && w.Text2[1]->isEnabled());

    // A wrong character is red and counts as typed only; deleting it lowers only the typed
    // count, deleting a right one lowers both.
    TypeText(w.Text2[1], "x");
    QCOMPARE(w.Text2[1]->colorAt(0), QColor(255, 0, 0));
    QCOMPARE(w.counters().typed, qint16(3));
    QCOMPARE(w.counters().correct, qint16(2));
    QCOMPARE(w.Label7->text(), QStringLiteral("66.67%"));
    QTest::keyClick(w.Text2[1], Qt::Key_Backspace);
    QCOMPARE(w.Text2[1]->text(), QString());
    QCOMPARE(w.counters().typed, qint16(2));
    QCOMPARE(w.counters().correct, qint16(2));
    QCOMPARE(w.currentLine(), 1);
    CommitText(w.Text2[1], "c");  // an input-method commit right after a Backspace is typing
    QCOMPARE(w.counters().typed, qint16(3));
    TypeText(w.Text2[1], "d");
    QCOMPARE(w.Text2[1]->colorAt(1), QColor(0, 0, 0));

    // Chinese, one character at a time; then Backspace on the empty line 3 goes back to
    // line 2 and deletes its last character, and line 2 takes typing again.
    TypeText(w.Text2[2], QStringLiteral("中文"));
    QCOMPARE(w.currentLine(), 3);
    QCOMPARE(w.counters().typed, qint16(6));
    QTest::keyClick(w.Text2[3], Qt::Key_Backspace);
    QCOMPARE(w.currentLine(), 2);
    QCOMPARE(w.Text2[2]->text(), QStringLiteral("中"));
    QVERIFY(w.Text2[2]->isEnabled() && !w.Text2[3]->isEnabled());
    QCOMPARE(w.counters().typed, qint16(5));
    QCOMPARE(w.counters().correct, qint16(5));
    QCOMPARE(w.Label3->text(), QStringLiteral("5"));
    TypeText(w.Text2[2], QStringLiteral("文"));
    QCOMPARE(w.currentLine(), 3);

    // An arrow key or a click into the line leaves the caret at the end.
    TypeText(w.Text2[3], "e");
    QTest::keyClick(w.Text2[3], Qt::Key_Left);
    QCOMPARE(w.Text2[3]->selStart(), 1);
    QTest::keyClick(w.Text2[3], Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(w.Text2[3]->selLength(), 0);
    QCOMPARE(w.Text2[3]->selStart(), 1);
    TypeText(w.Text2[3], "f");
    QCOMPARE(w.Text2[3]->text(), QStringLiteral("ef"));

    // The sixth line's end turns the page: lines 7 and 8 above four empty pairs.
    TypeText(w.Text2[4], "gh");
    TypeText(w.Text2[5], "ij");
    QCOMPARE(w.currentLine(), 0);
    QCOMPARE(w.Text1[0]->text(), QStringLiteral("kl"));
    QCOMPARE(w.Text1[1]->text(), QStringLiteral("mn"));
    for (int i = 2; i < 6; ++i)
        QVERIFY(w.Text1[i]->text().isEmpty());
    for (int i = 0; i < 6; ++i)
        QVERIFY(w.Text2[i]->text().isEmpty());

    // Backspace on the first line of the new page with nothing typed changes nothing.
    QTest::keyClick(w.Text2[0], Qt::Key_Backspace);
    QCOMPARE(w.currentLine(), 0);
    QCOMPARE(w.counters().typed, qint16(12));
    QCOMPARE(w.counters().correct, qint16(12));

    clock.now = clock.now.addSecs(65);
    QMetaObject::invokeMethod(w.Timer1, "timeout");
    QCOMPARE(w.Label2->text(), QStringLiteral("01:05"));

    TypeText(w.Text2[0], "kX");  // one wrong character
    QCOMPARE(w.currentLine(), 1);
    TypeText(w.Text2[1], "m");
    QCOMPARE(m_resultShown, 0);
    // An input method commits two characters with one place left: only the first counts,
    // and the last sample character ends the test.
    CommitText(w.Text2[1], QStringLiteral("no"));
    QCOMPARE(w.Text2[1]->text(), QStringLiteral("mn"));
    QCOMPARE(m_resultShown, 1);
    QVERIFY(!w.running());
    for (int i = 0; i < 6; ++i)
        QVERIFY(!w.Text2[i]->isEnabled());
    QVERIFY(!w.Timer1->isActive());
    QCOMPARE(m_shownResult.typedCountText, QStringLiteral("16"));
    QCOMPARE(m_shownResult.accuracyText, QStringLiteral("93.75%"));
    QCOMPARE(m_shownResult.speedText, QStringLiteral("13.85"));  // 15 right in 65 s
    QCOMPARE(m_shownResult.endTime, QTime(10, 1, 5));
    QCOMPARE(m_shownResult.endDate, QDate(2024, 3, 1));
    QVERIFY(messages.entries.isEmpty());
}

void TestComparisonWindows::internalTestStartFailures() {
    TestProgramFolder folder;
    MessageRecorder messages;
    frmIntest w;
    w.show();

    // Cancelled dialog: nothing starts.
    m_chosen.clear();
    w.startTest();
    QVERIFY(!w.running());
    QCOMPARE(m_readyShown, 0);

    // Refused files start no test, and the user is told why: a missing file, a folder, a
    // file over 1 MB (not read), a sample over 32767 characters.
    folder.writeFile("Samples/sub/x.txt", "x");
    QString big;
    for (int i = 0; i < 1000; ++i)
        big += QString(33, QLatin1Char('x')) + "\r\n";  // 33,000 characters
    folder.writeFile("Samples/big.txt", big.toUtf8());
    folder.writeFile("Samples/huge.txt", QByteArray(1024 * 1024 + 1, 'z'));
    const struct { const char* file; const char* says; } refused[] = {
        {"Samples/missing.txt", "找不到所选文件“missing.txt”"},
        {"Samples/sub", "所选的“sub”是一个文件夹或特殊文件"},
        {"Samples/huge.txt", "太大（超过 1 MB）"},
        {"Samples/big.txt", "所选文件有 33000 个字，超过了对照测试最多能用的 32767 个字"},
    };
    for (const auto& r : refused) {
        messages.entries.clear();
        m_chosen = folder.file(r.file);
        w.startTest();
        QVERIFY(!w.running());
        QVERIFY(w.Text1[0]->text().isEmpty());
        QVERIFY(w.Label5->text().isEmpty());
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.entries[0].title, QStringLiteral("系统提示"));
        QVERIFY2(messages.entries[0].text.contains(QString::fromUtf8(r.says)),
                 qPrintable(messages.entries[0].text));
    }
    QCOMPARE(m_readyShown, 0);
    messages.entries.clear();

    // Exactly 32767 characters is accepted.
    big = QString(32767, QLatin1Char('y'));
    folder.writeFile("Samples/max.txt", big.toUtf8());
    m_chosen = folder.file("Samples/max.txt");
    w.startTest();
    QVERIFY(w.running());
    QCOMPARE(w.Label5->text(), QStringLiteral("32767"));

    // A sample with nothing to type is refused with a message.
    folder.writeFile("Samples/blank.txt", "\r\n   \r\n");
    m_chosen = folder.file("Samples/blank.txt");
    w.startTest();
    QVERIFY(!w.running());
    QCOMPARE(messages.entries.size(), 1);
    QCOMPARE(messages.entries[0].title, QStringLiteral("系统提示"));
}

void TestComparisonWindows::internalTestLayoutsAndFonts() {
    TestProgramFolder folder;
    Settings.Intest.CursorTip = "0";
    folder.writeFile("Samples/mixed.txt",
                     QStringLiteral("Hello 你好\r\n你好 hello\r\n\r\n  x\r\n").toUtf8());
    m_chosen = folder.file("Samples/mixed.txt");

    frmIntest multi;
    frmIntest1 overUnder;
    const int* slot = frmIntestBase::kSlotTops;
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(multi.Text1[i]->geometry(), QRect(106, slot[2 * i], 492, 20));
        QCOMPARE(multi.Text2[i]->geometry(), QRect(106, slot[2 * i + 1], 492, 19));
        QCOMPARE(overUnder.Text1[i]->geometry(), QRect(106, slot[i], 492, 20));
        QCOMPARE(overUnder.Text2[i]->geometry(), QRect(106, slot[i + 6], 492, 19));
    }
    QCOMPARE(multi.windowTitle(), QStringLiteral("内部文章对照测试"));
    QCOMPARE(multi.Picture2->pos(), QPoint(31, 104));
    QVERIFY(!multi.Picture2->size().isEmpty());  // sized by its picture "start3"
    QVERIFY(multi.Picture2->isHidden());

    overUnder.show();
    overUnder.startTest();
    QVERIFY(overUnder.running());
    // The font follows the first character of each line; the blank line is passed over.
    QCOMPARE(overUnder.Text1[0]->boxFont().family(), Settings.SysPara.FontE);
    QCOMPARE(overUnder.Text2[0]->boxFont().family(), Settings.SysPara.FontE);
    QCOMPARE(overUnder.Text1[1]->boxFont().family(), Settings.SysPara.FontC);
    QCOMPARE(overUnder.Text1[2]->text(), QStringLiteral("x"));
    QCOMPARE(overUnder.Text1[2]->boxFont().family(), Settings.SysPara.FontE);
    QCOMPARE(overUnder.sampleTotal(), qint64(8 + 8 + 1));

    // The start button shows only while the pointer is over its spot.
    QTest::mouseMove(&overUnder, QPoint(40, 110));
    QTRY_VERIFY(overUnder.Picture2->isVisible());
    QTest::mouseMove(&overUnder, QPoint(50, 60));
    QTRY_VERIFY(overUnder.Picture2->isHidden());
}

void TestComparisonWindows::longSampleLineScrollsAhead_data() {
    QTest::addColumn<QString>("cursorTip");
    QTest::newRow("next character marked") << "1";
    QTest::newRow("not marked") << "0";
}

// However far the typing has gone along a line longer than the box, the next character of
// the sample and the text after it can be read.
void TestComparisonWindows::longSampleLineScrollsAhead() {
    QFETCH(QString, cursorTip);
    TestProgramFolder folder;
    MessageRecorder messages;
    Settings.Intest.CursorTip = cursorTip;
    QString line;
    for (int i = 0; line.size() < 150; ++i)
        line += QStringLiteral("word%1 ").arg(i);
    line = line.trimmed();
    folder.writeFile("Samples/long.txt", (line + "\r\n").toUtf8());
    m_chosen = folder.file("Samples/long.txt");
    frmIntest w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.startTest();
    InputBox* sample = w.Text1[0];
    const int width = sample->viewport()->width();
    QVERIFY(sample->charRect(line.size() - 1).right() > width);  // the line does not fit
    for (int typed = 0; typed < 130; ++typed) {
        TypeText(w.Text2[0], line.mid(typed, 1));
        const QRect next = sample->charRect(typed + 1);
        const bool endInView = sample->charRect(line.size() - 1).right() <= width;
        QVERIFY2(next.left() >= 0 && (next.right() <= width * 2 / 3 + next.width() || endInView),
                 qPrintable(QString("after %1 typed the next character is at %2").arg(typed + 1).arg(next.left())));
        const int ahead = qMin(typed + 11, int(line.size()) - 1);
        QVERIFY(sample->charRect(ahead).right() <= width);
    }
}

void TestComparisonWindows::externalTestStartAndCtrlEnter() {
    TestProgramFolder folder;
    MessageRecorder messages;
    TestClock clock;
    frmOutTest w;
    w.show();
    QVERIFY(w.usable());
    QVERIFY(!w.Text2->isEnabled());
    QCOMPARE(w.windowTitle(), QStringLiteral("外部对照测试"));

    w.buttonClicked();
    QCOMPARE(m_readyShown, 1);
    QVERIFY(w.running());
    QVERIFY(w.Text2->isEnabled());
    QCOMPARE(w.Picture2->toolTip(), QStringLiteral("结束测试"));
    TypeText(w.Text2, QStringLiteral("打字ab"));
    QTest::keyClick(w.Text2, Qt::Key_Return);  // a new line, not counted
    w.Text2->setFocus();
    const bool focused = w.Text2->hasFocus();
    const QString before = w.Text2->text();
    QTest::keyClick(w.Text2, Qt::Key_Tab);  // nothing, and the focus stays
    QCOMPARE(w.Text2->text(), before);
    QCOMPARE(w.Text2->hasFocus(), focused);
    TypeText(w.Text2, QStringLiteral("cdx"));
    QTest::keyClick(w.Text2, Qt::Key_Backspace);
    QCOMPARE(w.Label3->text(), QStringLiteral("6"));
    QCOMPARE(w.Text2->text(), QStringLiteral("打字ab\r\ncd"));

    clock.now = clock.now.addSecs(30);
    QTest::keyClick(w.Text2, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_resultShown, 1);
    QVERIFY(!w.running());
    QVERIFY(!w.Text2->isEnabled());
    QCOMPARE(w.Picture2->toolTip(), QStringLiteral("开始测试"));
    QCOMPARE(m_shownResult.typedCountText, QStringLiteral("6"));
    QCOMPARE(m_shownResult.speedText, QStringLiteral("12.00"));
    QVERIFY(m_shownResult.accuracyText.isEmpty());

    // A new test empties the box.
    w.buttonClicked();
    QVERIFY(w.Text2->text().isEmpty());
    QCOMPARE(w.Label3->text(), QStringLiteral("0"));
    QVERIFY(messages.entries.isEmpty());
}

void TestComparisonWindows::externalTestClosesWithoutWubi() {
    TestProgramFolder folder;
    InputMethodsScope noWubi(TestLayouts(false));
    MessageRecorder messages;
    frmOutTest w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);  // it closes itself; the test owns it
    w.show();
    QVERIFY(messages.entries.isEmpty());  // told once the window is on the screen
    QTRY_COMPARE(messages.texts(), QStringList{QStringLiteral("没有安装五笔输入法！")});
    QVERIFY(!w.usable());
    QTRY_VERIFY(!w.isVisible());

    // The internal test tells the same and stays open.
    frmIntest in;
    in.show();
    QVERIFY(messages.entries.size() == 1);
    QTRY_COMPARE(messages.entries.size(), 2);
    QTest::qWait(20);
    QVERIFY(in.isVisible());
}

QTEST_MAIN(TestComparisonWindows)
#include "tst_intest.moc"
