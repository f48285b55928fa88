// Free input: the count after Open, the clock with pause and stop, typing colour, and
// saving and opening plain and rich text.
#include <QLabel>
#include <QtTest>

#include "core/inputbox.h"
#include "services/choosers.h"
#include "core/picturebox.h"
#include "core/textfile.h"
#include "speedtest/frmfreein.h"
#include "speedtest/rtf.h"
#include "speedtest/scoring.h"
#include "testenv.h"
#include "typing.h"

namespace {

// Emits the timer's signal directly, so a test decides when the displays are refreshed and need
// not wait. Moving the test clock only changes the time; the labels follow at the next tick.
void tick(frmFreeIn& w) { QMetaObject::invokeMethod(w.Timer1, "timeout"); }

} // namespace

class TestFreeIn : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallQuietServices(); }
    void countStartsFromOpenedText();
    void pauseKeepsTimeAndStopRestartsClock();
    void typingColourAndButtons();
    void saveAsPlainOrRichTextAndOpenAgain();
};

void TestFreeIn::countStartsFromOpenedText() {
    TestProgramFolder folder;
    TestClock clock(QDateTime(QDate(2024, 3, 1), QTime(9, 0, 0)));
    QString text;
    for (int i = 0; i < 10; ++i)
        text += QStringLiteral("第%1行的文字共有二十个字符了吗？\n").arg(i, 5, 10, QChar('0'));
    // Each line has 20 characters, the five-digit number included, so ten lines give 200. The line
    // ends are not counted.
    QCOMPARE(CountTypedChars(text), 200);
    folder.writeFile("in.txt", text.toUtf8());
    QString chosen = folder.file("in.txt");
    // The answer captures the variable by reference, so giving it another path later changes what
    // the next open() gets.
    const auto files = ScopedAnswers(FileChooserAnswers(), [&](const FileQuestion&) { return chosen; });

    frmFreeIn w;
    w.show();
    QCOMPARE(w.Label2->text(), QStringLiteral("00:00"));
    QCOMPARE(w.Label3->text(), QStringLiteral("0"));
    QCOMPARE(w.Label1->text(), QStringLiteral("0"));
    w.open();
    // The length of the opened text becomes the base, and the label shows the count minus that
    // base. That is why it still reads 0.
    QCOMPARE(w.baseCount(), qint64(200));
    QCOMPARE(w.Label3->text(), QStringLiteral("0"));
    QVERIFY(w.Text2->text().startsWith(QStringLiteral("第00000行")));
    QVERIFY(w.Text2->text().contains(QStringLiteral("\r\n")));  // line ends normalised

    w.start();
    // Five Latin letters and five full-width characters: each counts as one, and 210 - 200 is
    // shown as 10.
    TypeText(w.Text2, QStringLiteral("abcde你好世界！"));
    QCOMPARE(w.Label3->text(), QStringLiteral("10"));
    // Deleting into the loaded text makes the count, and the speed, negative (the line end
    // goes with one Backspace).
    for (int i = 0; i < 13; ++i)
        QTest::keyClick(w.Text2, Qt::Key_Backspace);
    // Thirteen presses remove the ten typed characters, one line end that counts for nothing, and
    // two loaded characters: 198 - 200 is -2.
    QCOMPARE(w.Label3->text(), QStringLiteral("-2"));
    clock.pass(60);
    tick(w);
    // The speed is the shown count per minute, so -2 over 60 seconds gives -2.00.
    QCOMPARE(w.Label1->text(), QStringLiteral("-2.00"));

    // A file that cannot be read leaves the box as it was, and the user is told why.
    const QString before = w.Text2->text();
    MessageRecorder messages;
    chosen = folder.file("no such file.txt");
    w.open();
    QCOMPARE(w.Text2->text(), before);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("找不到所选文件“no such file.txt”。")});
    QCOMPARE(messages.entries.first().title, QStringLiteral("错误提示"));
    // A failed open must leave the base alone too. Taking a new one would set this back to 0.
    QCOMPARE(w.Label3->text(), QStringLiteral("-2"));
}

void TestFreeIn::pauseKeepsTimeAndStopRestartsClock() {
    TestProgramFolder folder;
    TestClock clock(QDateTime(QDate(2024, 3, 1), QTime(9, 0, 0)));
    frmFreeIn w;
    w.show();
    // Typing is possible only while the clock runs, so the box is disabled before the start,
    // during a pause and after a stop.
    QVERIFY(!w.Text2->isEnabled());
    w.start();
    QVERIFY(w.running() && w.Text2->isEnabled());
    TypeText(w.Text2, "abcdefghij");
    clock.pass(30);
    tick(w);
    QCOMPARE(w.Label2->text(), QStringLiteral("00:30"));
    // Ten characters in half a minute are 20 per minute.
    QCOMPARE(w.Label1->text(), QStringLiteral("20.00"));

    w.pause();
    QVERIFY(w.paused() && !w.Text2->isEnabled());
    QCOMPARE(w.Picture[3]->toolTip(), QStringLiteral("继续"));
    clock.pass(60);  // a minute of pause does not count
    // The same call ends the pause, and the tip of the button names what the next press will do.
    w.pause();
    QVERIFY(!w.paused() && w.Text2->isEnabled());
    QCOMPARE(w.Picture[3]->toolTip(), QStringLiteral("暂停"));
    clock.pass(45);
    tick(w);
    QCOMPARE(w.Label2->text(), QStringLiteral("01:15"));
    // 30 seconds before the pause and 45 after it. With the pause counted it would be 135.
    QCOMPARE(w.elapsedSeconds(), qint64(75));

    // Stop keeps the displays; Start again counts from 0 with the text and count kept.
    w.stop();
    QVERIFY(!w.running() && !w.Text2->isEnabled());
    QCOMPARE(w.Label2->text(), QStringLiteral("01:15"));
    w.start();
    QCOMPARE(w.Label2->text(), QStringLiteral("00:00"));
    clock.pass(6);
    tick(w);
    QCOMPARE(w.Label3->text(), QStringLiteral("10"));
    // Ten characters kept from before, over the 6 seconds of the new run: 10 * 60 / 6 is 100.
    // Starting again sets back only the time.
    QCOMPARE(w.Label1->text(), QStringLiteral("100.00"));
}

void TestFreeIn::typingColourAndButtons() {
    TestProgramFolder folder;
    frmFreeIn w;
    w.show();
    // Idle: start, open, font and colours are offered; running: all but start.
    const QList<int> idle{2, 5, 8, 9, 10};
    for (int i = 2; i <= 10; ++i)
        QCOMPARE(w.buttonOffered(i), idle.contains(i));
    QCOMPARE(w.Picture[2]->size(), QSize(16, 16));
    w.start();
    for (int i = 2; i <= 10; ++i)
        QCOMPARE(w.buttonOffered(i), i != 2);

    TypeText(w.Text2, "a");
    const TestAnswers<QColor, QColor>::Scope colors(ColorChooserAnswers());
    // The answer has to be ready before the call, because the chooser is asked inside it.
    ColorChooserAnswers().setNextAnswer(QColor(0, 128, 0));
    w.chooseFontColor();
    TypeText(w.Text2, "b");
    CommitText(w.Text2, QStringLiteral("汉字"));
    QCOMPARE(w.Text2->text(), QStringLiteral("ab汉字"));
    QCOMPARE(w.Text2->colorAt(0), QColor(0, 0, 0));
    // The colour applies only to what comes after the choice, whether typed or committed as a
    // whole. The first letter, entered before, stays black.
    for (int i = 1; i < 4; ++i)
        QCOMPARE(w.Text2->colorAt(i), QColor(0, 128, 0));

    // An invalid colour stands for a cancelled chooser and must not reach the box, so the
    // background is still white.
    ColorChooserAnswers().setNextAnswer(QColor());  // cancelled
    w.chooseBackColor();
    QCOMPARE(w.Text2->backgroundColor(), QColor(Qt::white));
    ColorChooserAnswers().setNextAnswer(QColor(255, 255, 200));
    w.chooseBackColor();
    QCOMPARE(w.Text2->backgroundColor(), QColor(255, 255, 200));

    const auto fonts = ScopedAnswers(FontChooserAnswers(), [](const QFont& initial) {
        QFont f = initial;
        f.setFamily(QStringLiteral("DejaVu Sans"));
        f.setPointSize(20);
        f.setBold(true);
        return std::optional<QFont>(f);
    });
    w.chooseFont();
    // Unlike the colour, the font is applied to all the text: the first and the last character
    // both have it, although they were entered before.
    QCOMPARE(w.Text2->fontAt(0).family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(w.Text2->fontAt(3).pointSize(), 20);
    QVERIFY(w.Text2->fontAt(3).bold());
}

void TestFreeIn::saveAsPlainOrRichTextAndOpenAgain() {
    TestProgramFolder folder;
    frmFreeIn w;
    w.show();
    w.start();
    TypeText(w.Text2, "Hi");
    QTest::keyClick(w.Text2, Qt::Key_Return);
    const TestAnswers<QColor, QColor>::Scope colors(ColorChooserAnswers());
    ColorChooserAnswers().setNextAnswer(QColor(200, 0, 0));
    w.chooseFontColor();
    TypeText(w.Text2, QStringLiteral("红字"));
    const QString text = QStringLiteral("Hi\r\n红字");
    QCOMPARE(w.Text2->text(), text);

    QString target;
    QString chosen;
    // One function answers both questions and tells them apart by q.save. Both paths are captured
    // by reference and filled in before each call.
    const auto files = ScopedAnswers(FileChooserAnswers(), [&](const FileQuestion& q) {
        return q.save ? target : chosen;
    });
    // Only the first name is saved as plain text. The ending is compared with regard to case, so
    // upper.TXT becomes rich text like the name with no ending.
    for (const QString& name : {QStringLiteral("plain.txt"), QStringLiteral("rich.rtf"),
                                QStringLiteral("noextension"), QStringLiteral("upper.TXT")}) {
        target = folder.file(name);
        w.save();
    }
    QString plain;
    QVERIFY(ReadTextFile(folder.file("plain.txt"), &plain, false));
    // The plain file gives back the same text, with the line end still as two characters; only the
    // colours are lost.
    QCOMPARE(plain, text);
    for (const QString& name : {QStringLiteral("rich.rtf"), QStringLiteral("noextension"),
                                QStringLiteral("upper.TXT")}) {
        QFile f(folder.file(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(LooksLikeRtf(f.readAll()), qPrintable(name));
    }

    // Opening the rich text shows it with its colours; the count starts from it.
    frmFreeIn other;
    chosen = folder.file("rich.rtf");
    // This window was never started: opening works without a running clock.
    other.open();
    QCOMPARE(other.Text2->text(), text);
    QCOMPARE(other.Text2->colorAt(0), QColor(0, 0, 0));
    // The line end takes positions 2 and 3, so the first red character is at 4.
    QCOMPARE(other.Text2->colorAt(4), QColor(200, 0, 0));
    QCOMPARE(other.Text2->colorAt(5), QColor(200, 0, 0));
    // Two letters and two Chinese characters; the line end has positions in the text but no share
    // in the count.
    QCOMPARE(other.baseCount(), qint64(4));

    // A save that fails is told to the user.
    MessageRecorder messages;
    // The folders in this path do not exist, so the file cannot be created and the save has to
    // fail.
    target = folder.file("no/such/folder/x.txt");
    w.save();
    QCOMPARE(messages.entries.size(), 1);
    QCOMPARE(messages.entries[0].title, QStringLiteral("错误提示"));
}

QTEST_MAIN(TestFreeIn)
#include "tst_freein.moc"
