// The Chinese and English article windows, driven as the user drives them: input-method
// commits and key strokes into the input box, the end-of-lesson box answered by the test.
#include <QFile>
#include <QLabel>
#include <QtTest>
#include <optional>
#include <memory>

#include "articles/frmengart.h"
#include "articles/frmwubiart.h"
#include "core/inputbox.h"
#include "core/settings.h"
#include "shell/formregistry.h"
#include "shell/typebox.h"
#include "testenv.h"
#include "typing.h"
#include "wubicode/wubidata.h"

namespace {

// Entries carry letters only, with no radical digits, since these tests read nothing but the code
// tip in Label4. A lesson character that is absent here, such as 生, has no code to show, so a new
// test that checks Label4 needs its characters added.
const char kTable[] = "中khk\n国lgyi\n人w\n民nav\n大dddd\n学ipbf\n";

QString repeat(const QString& piece, int count) {
    QString out;
    for (int i = 0; i < count; ++i)
        out += piece;
    return out;
}

} // namespace

// Fixture for both article windows. Qt Test calls init and cleanup around each test function and,
// for the data-driven ones, around each row, so a test starts with its own program folder, empty
// sound and box records and the default answer. A test may rewrite lesson files or Settings before
// it opens a window, because the windows are created inside the tests.
class ArticleWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallQuietServices(); }
    void init();
    void cleanup();

    void bothWindowsRegistered();
    void chineseWrongThenRightAndBackspace();
    void chineseCommitOfFourCharacters();
    void chineseEndOfLessonChoice_data();
    void chineseEndOfLessonChoice();
    void chineseNextLessonMissing();
    void chineseResumeProgressAndClose();
    void chineseContinueLastOffKeepsStoredPosition();
    void chineseWithoutHighlight();
    void missingLessonOpensWholeAndWritesNothing_data();
    void missingLessonOpensWholeAndWritesNothing();
    void englishEnterOnlyAtLineEnds();
    void englishTextWithoutFinalLineBreak();
    void englishBackspace();
    void englishResumeAndClose();
    void englishInputMethodCommitTakenAsKeys();
    void englishReferenceScrollsOncePerLine();

private:
    std::optional<TestAnswers<qint32, TypeBoxQuestion>::Scope> m_typeBox;
    template <typename W>
    std::unique_ptr<W> open() {
        // Delete-on-close is switched off because the unique_ptr owns the window. Several tests
        // call close, or let the lesson end close it, and then still read the window; with the
        // attribute set it would be deleted a second time.
        auto w = std::make_unique<W>();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        return w;
    }
    // File names of the one-shot sounds in the order they were played. Stop calls and looped
    // sounds are left out, so a comparison sees just the answers to keys.
    QStringList effects() const {
        QStringList out;
        for (const auto& c : m_sounds)
            if (!c.stop && !c.loop)
                out << c.path.section('/', -1);
        return out;
    }
    // Gives an empty string when the file cannot be opened, so a before-and-after comparison also
    // holds when the settings file existed at neither moment.
    QString ini() const {
        QFile f(m_folder->file("zimbrel.ini"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    // Filled by the recording player through a pointer. Clearing it in the middle of a test limits
    // the next check to the sounds that follow.
    QVector<RecordingSoundPlayer::Call> m_sounds;
    QVector<QPair<QString, int>> m_boxes;  // BoxPicture and BoxResult as each box was asked
    // The answers the tests use are 2 to close the window, 6 for the next lesson and 7 for the
    // same lesson again.
    qint32 m_answer = 2;
};

void ArticleWindowsTest::init() {
    m_folder = std::make_unique<TestProgramFolder>(false);
    // The table must be on disk before LoadWubiTables runs, and Wb86 must be non-zero for it to
    // choose wb86.dat.
    m_folder->writeFile("wb86.dat", kTable);
    Settings.WuBi.Wb86 = 1;
    QVERIFY(LoadWubiTables());
    // Both default lessons use CR LF. The Chinese window shows its lesson without the breaks,
    // while the English window keeps them as characters to be typed.
    m_folder->writeFile("chinese/article/0/1.txt", "中国人民\r\n大学\r\n");
    m_folder->writeFile("english/article/0/1.txt", "abc\r\nde\r\n");
    m_sounds.clear();
    SoundPlayerSlot().replace(std::make_unique<RecordingSoundPlayer>(&m_sounds));
    m_boxes.clear();
    m_answer = 2;
    // m_answer is read when the box is asked, not here, so a test can still change it after init
    // has run.
    m_typeBox.emplace(TypeBoxAnswers(), [this](const TypeBoxQuestion& q) {
        m_boxes.push_back({q.picture, q.mode});
        return m_answer;
    });
}

void ArticleWindowsTest::cleanup() {
    m_typeBox.reset();
    m_folder.reset();
}

void ArticleWindowsTest::bothWindowsRegistered() {
    QVERIFY(FormRegistered(QStringLiteral("frmWubiArt")));
    QVERIFY(FormRegistered(QStringLiteral("frmEngArt")));
}

// A wrong character is kept in red and still moves the lesson on, so the highlight and the code
// tip go to the next character whether the input was right or not. Backspace has to move them back
// together.
void ArticleWindowsTest::chineseWrongThenRightAndBackspace() {
    auto w = open<frmWubiArt>();
    // The file's two lines, 中国人民 and 大学, are joined: the Chinese lesson has six characters and no
    // position for a line break.
    QCOMPARE(w->Text1->text(), QStringLiteral("中国人民大学"));
    QCOMPARE(w->Label1->text(), QStringLiteral("课程1"));
    QCOMPARE(w->Text1->highlightStart(), 0);
    QCOMPARE(w->Text1->highlightLength(), 1);
    QCOMPARE(w->Label4->text(), QStringLiteral("khk"));

    CommitText(w->Text2, QStringLiteral("国"));
    QCOMPARE(w->Text2->colorAt(0), QColor(255, 0, 0));
    // Just the last effect is compared, because opening the window may have left earlier entries
    // in the record.
    QCOMPARE(effects().last(), QStringLiteral("cw.wav"));
    QCOMPARE(w->Label5->text(), QStringLiteral("0.00%"));
    QCOMPARE(w->Text1->highlightStart(), 1);
    QCOMPARE(w->Label4->text(), QStringLiteral("lgyi"));

    m_sounds.clear();
    QTest::keyClick(w->Text2, Qt::Key_Backspace);  // the highlight and the code tip move back
    QCOMPARE(w->Text2->text(), QString());
    QCOMPARE(w->Text1->highlightStart(), 0);
    QCOMPARE(w->Label4->text(), QStringLiteral("khk"));
    QCOMPARE(effects(), QStringList{"type.wav"});  // every key press is answered

    CommitText(w->Text2, QStringLiteral("中"));
    QCOMPARE(w->Text2->colorAt(0), QColor(0, 0, 0));
    QCOMPARE(w->Label5->text(), QStringLiteral("100.00%"));

    QTest::keyClick(w->Text2, Qt::Key_Tab);  // refused
    QCOMPARE(w->Text2->text(), QStringLiteral("中"));
    // A click inside the input puts the caret back at the end.
    w->Text2->setSelStart(0);
    QCOMPARE(w->Text2->selStart(), 1);
}

// One input-method commit may bring several characters, and each is judged at its own place with
// its own sound. Against 中国人民 the third, 大, is wrong, which gives one error and 3 of 4 right,
// 75.00%.
void ArticleWindowsTest::chineseCommitOfFourCharacters() {
    auto w = open<frmWubiArt>();
    m_sounds.clear();
    CommitText(w->Text2, QStringLiteral("中国大民"));
    QCOMPARE(effects(), (QStringList{"type.wav", "type.wav", "cw.wav", "type.wav"}));
    const QColor black(0, 0, 0), red(255, 0, 0);
    QCOMPARE(w->Text2->colorAt(0), black);
    QCOMPARE(w->Text2->colorAt(2), red);
    QCOMPARE(w->Text2->colorAt(3), black);
    QCOMPARE(w->errors(), 1);
    QCOMPARE(w->Label5->text(), QStringLiteral("75.00%"));
    QCOMPARE(w->Text1->highlightStart(), 4);
    // Four characters in, the highlight stands on index 4, the 大 that began the file's second
    // line, so its code dddd shows that the removed break shifted nothing.
    QCOMPARE(w->Label4->text(), QStringLiteral("dddd"));
    // Deleting the wrong character raises the accuracy again.
    QTest::keyClick(w->Text2, Qt::Key_Backspace);
    // 中国大 remains: 2 of 3 right, 66.67%. The next Backspace removes the wrong 大 and leaves 2 of 2.
    QCOMPARE(w->Label5->text(), QStringLiteral("66.67%"));
    QTest::keyClick(w->Text2, Qt::Key_Backspace);
    QCOMPARE(w->Label5->text(), QStringLiteral("100.00%"));
    QCOMPARE(w->Label4->text(), QStringLiteral("w"));
    CommitText(w->Text2, QStringLiteral("人"));
    QCOMPARE(w->Label5->text(), QStringLiteral("100.00%"));
}

// Answer 7 repeats the lesson, 6 goes on and 2 closes. Lesson 30 is the last of its type, so going
// on from it wraps to lesson 1.
void ArticleWindowsTest::chineseEndOfLessonChoice_data() {
    QTest::addColumn<QString>("lesson");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("caption");  // empty: the window closed
    QTest::newRow("middle button on lesson 12") << "12" << 7 << "课程12";
    QTest::newRow("next after lesson 30") << "30" << 6 << "课程1";
    QTest::newRow("next after lesson 12") << "12" << 6 << "课程13";
    QTest::newRow("close") << "12" << 2 << "";
}

// The lesson ends by length, not by correctness: once the input reaches the last position the box
// is asked once, and surplus characters from the same commit are dropped rather than carried into
// the next lesson.
void ArticleWindowsTest::chineseEndOfLessonChoice() {
    QFETCH(QString, lesson);
    QFETCH(int, answer);
    QFETCH(QString, caption);
    m_folder->writeFile("chinese/article/3/12.txt", "中国人");
    m_folder->writeFile("chinese/article/3/13.txt", "大学");
    m_folder->writeFile("chinese/article/3/30.txt", "人民");
    m_folder->writeFile("chinese/article/3/1.txt", "学生");
    Settings.WuBiArt.LessonType = "3";
    Settings.WuBiArt.Lesson = lesson;
    m_answer = answer;
    auto w = open<frmWubiArt>();
    const QString text = w->Text1->text();
    // Everything but the last character is typed first, to show that the box does not come early.
    // For lesson 12, 中国人, that is 中国; the 大 that follows then lands on 人.
    CommitText(w->Text2, text.left(text.size() - 1));
    QVERIFY(m_boxes.isEmpty());
    // The last character typed wrongly, with more behind it: the lesson ends all the same.
    CommitText(w->Text2, QStringLiteral("大学生"));
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].first, QStringLiteral("YRN"));
    // This 7 is the kind of box asked for, not the answer 7 that repeats a lesson.
    QCOMPARE(m_boxes[0].second, 7);  // three buttons offered
    if (caption.isEmpty()) {
        QVERIFY(!w->isVisible());
        // A finished lesson is stored as one past its end: the three characters of lesson 12 give
        // CurWord=4.
        QVERIFY(ini().contains(QStringLiteral("CurWord=%1").arg(text.size() + 1)));
        return;
    }
    QCOMPARE(w->Label1->text(), caption);
    QCOMPARE(Settings.WuBiArt.LessonType, QStringLiteral("3"));
    QCOMPARE(w->start(), 1);
    QCOMPARE(w->Text2->text(), QString());
    QVERIFY(w->Text2->isEnabled());
    QCOMPARE(w->Text1->highlightStart(), 0);
    if (answer == 7)
        QCOMPARE(w->Text1->text(), text);
    // The right first character must come out black. Had the compare position or the old text
    // survived the change of lesson, it would be judged against another character.
    CommitText(w->Text2, w->Text1->text().left(1));  // the new lesson compares from its start
    QCOMPARE(w->Text2->colorAt(0), QColor(0, 0, 0));
}

// Going on to a lesson without a file keeps the window open with the message in place of the text,
// input disabled and the progress of the finished lesson cleared.
void ArticleWindowsTest::chineseNextLessonMissing() {
    m_folder->writeFile("chinese/article/0/13.txt", "大学");
    Settings.WuBiArt.Lesson = "13";
    m_answer = 6;
    const QString before = ini();
    auto w = open<frmWubiArt>();
    CommitText(w->Text2, QStringLiteral("大"));
    // Waits for a timer tick to fill in the progress, so that the empty Label3 checked below
    // proves it was cleared and not just never set.
    QTRY_VERIFY(!w->Label3->text().isEmpty());
    CommitText(w->Text2, QStringLiteral("学"));
    QCOMPARE(w->Label1->text(), QStringLiteral("课程14"));
    QVERIFY(w->Text1->text().startsWith(QStringLiteral("找不到课程文件：")));
    QVERIFY(!w->Text2->isEnabled());
    QCOMPARE(w->Label3->text(), QString());
    QCOMPARE(w->barLength(), 0);
    w->close();
    // With no lesson loaded, closing must leave the settings file as it was.
    QCOMPARE(ini(), before);
}

// CurWord counts from 1 and the highlight from 0, so a stored 101 resumes at index 100. Progress
// counts the skipped part as done, while accuracy counts what is typed since opening.
void ArticleWindowsTest::chineseResumeProgressAndClose() {
    m_folder->writeFile("chinese/article/0/1.txt", repeat(QStringLiteral("中国人民大学"), 50).toUtf8());
    Settings.WuBiArt.ContinueLast = 1;
    Settings.WuBiArt.CurWord = 101;
    auto w = open<frmWubiArt>();
    QCOMPARE(w->lessonLength(), 300);
    QCOMPARE(w->Text1->highlightStart(), 100);
    QTRY_COMPARE(w->Label3->text(), QStringLiteral("33.33%"));  // first tick, nothing typed
    QCOMPARE(w->barLength(), 69);                                // 100 x 208 / 300
    // Index 100 falls on 大, because 100 leaves 4 when divided by 6. Input compared from the start
    // of the lesson would meet 中 instead and turn red.
    const QString next = w->Text1->text().mid(100, 40);
    for (QChar c : next)
        CommitText(w->Text2, QString(c));
    QCOMPARE(w->Label5->text(), QStringLiteral("100.00%"));
    w->close();
    // 101 plus the 40 characters typed.
    QCOMPARE(Settings.WuBiArt.CurWord, 141);
    QVERIFY(ini().contains(QStringLiteral("CurWord=141")));
    QVERIFY(ini().contains(QStringLiteral("Lesson=1")));
    // Reopened in the same run it resumes there.
    auto again = open<frmWubiArt>();
    QCOMPARE(again->Text1->highlightStart(), 140);
}

void ArticleWindowsTest::chineseContinueLastOffKeepsStoredPosition() {
    m_folder->writeFile("zimbrel.ini", "[WuBiArt]\r\nContinueLast=0\r\nCurWord=250\r\nLesson=1\r\n");
    // LoadSettings must follow the write, since it takes ContinueLast and CurWord from the file
    // into Settings.
    LoadSettings();
    m_folder->writeFile("chinese/article/0/1.txt", repeat(QStringLiteral("中国人民大学"), 50).toUtf8());
    const QString before = ini();
    auto w = open<frmWubiArt>();
    QCOMPARE(w->start(), 1);
    QCOMPARE(w->Text1->highlightStart(), 0);
    CommitText(w->Text2, QStringLiteral("中国"));
    w->close();
    // The stored 250 must survive although two characters were typed from position 1; with
    // ContinueLast off the close writes nothing.
    QCOMPARE(ini(), before);
}

// The code tip depends on the highlight: with CursorTip off, Label4 stays empty even though
// CodeTip is on, both at opening and after a character.
void ArticleWindowsTest::chineseWithoutHighlight() {
    Settings.WuBiArt.CursorTip = 0;
    Settings.WuBiArt.CodeTip = 1;
    auto w = open<frmWubiArt>();
    QCOMPARE(w->Text1->highlightLength(), 0);
    QCOMPARE(w->Label4->text(), QString());
    CommitText(w->Text2, QStringLiteral("中"));
    QCOMPARE(w->Text1->highlightLength(), 0);
    QCOMPARE(w->Label4->text(), QString());
}

void ArticleWindowsTest::missingLessonOpensWholeAndWritesNothing_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("lesson");
    QTest::newRow("Chinese, no file") << true << "7";
    QTest::newRow("Chinese, not a number") << true << "seven";
    QTest::newRow("English, no file") << false << "7";
}

void ArticleWindowsTest::missingLessonOpensWholeAndWritesNothing() {
    QFETCH(bool, chinese);
    QFETCH(QString, lesson);
    m_folder->writeFile("zimbrel.ini", "[WuBiArt]\r\nCurWord=5\r\n[EngArt]\r\nCurWord=5\r\n");
    LoadSettings();
    // Set after LoadSettings, which would otherwise replace it, and for both windows so that one
    // body serves every row.
    Settings.WuBiArt.Lesson = Settings.EngArt.Lesson = lesson;
    const QString before = ini();
    // Created before the window, so that the window's timing runs on the test clock from the
    // start.
    TestClock clock;
    std::unique_ptr<ArticleWindow> w;
    if (chinese)
        w = open<frmWubiArt>();
    else
        w = open<frmEngArt>();
    QVERIFY(!w->lessonLoaded());
    QVERIFY2(w->Text1->text().startsWith(QStringLiteral("找不到课程文件：")), qPrintable(w->Text1->text()));
    QVERIFY(w->Text1->text().contains(lesson));
    QVERIFY(!w->Text2->isEnabled());
    // The clock runs without a lesson: a second passes and the window ticks.
    QVERIFY(w->clockRunning());
    clock.pass(1);
    // The tick is fired by hand, so the test needs no real second to pass.
    QMetaObject::invokeMethod(w->Timer1, "timeout");
    QCOMPARE(w->Label2->text(), QStringLiteral("00:01"));
    w->close();
    QCOMPARE(ini(), before);
}

// Enter is taken only where the lesson has a line break, and there nothing else is. Refused keys
// leave the text and the counts alone.
void ArticleWindowsTest::englishEnterOnlyAtLineEnds() {
    m_answer = 7;
    auto w = open<frmEngArt>();
    QCOMPARE(w->lessonLength(), 9);  // "abc" CR LF "de" CR LF
    QTest::keyClick(w->Text2, Qt::Key_Return);  // in the middle of a line
    QTest::keyClick(w->Text2, Qt::Key_Tab);
    QCOMPARE(w->Text2->text(), QString());
    TypeText(w->Text2, "abc");
    m_sounds.clear();
    TypeText(w->Text2, "x");  // where the line ends: refused with the key click only
    QCOMPARE(w->Text2->text(), QStringLiteral("abc"));
    QCOMPARE(effects(), QStringList{"type.wav"});
    QTest::keyClick(w->Text2, Qt::Key_Return);
    QCOMPARE(w->Text2->text(), QStringLiteral("abc\r\n"));
    // The break fills two positions, CR at 4 and LF at 5, so the next letter is at 6, but it
    // counts as one typed key: three letters and one Enter give 4.
    QCOMPARE(w->typing().position(), 6);
    QCOMPARE(w->Text1->highlightStart(), 5);
    QCOMPARE(Settings.EngArt.CurWord, 4);  // the CR accepted
    QCOMPARE(w->typing().typed(), 4);
    QCOMPARE(w->typing().correct(), 4);
    TypeText(w->Text2, "d");
    QTest::keyClick(w->Text2, Qt::Key_Return);  // in the middle of the line again
    QCOMPARE(w->Text2->text(), QStringLiteral("abc\r\nd"));
    TypeText(w->Text2, "e");
    // All letters are typed, yet the lesson is not done until the Enter of its last line.
    QVERIFY(m_boxes.isEmpty());
    QTest::keyClick(w->Text2, Qt::Key_Return);  // at the end of the last line: the lesson is done
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0], qMakePair(QStringLiteral("YRN"), 7));
    // The same lesson again from its first character.
    QCOMPARE(w->typing().position(), 1);
    QCOMPARE(w->typing().typed(), 0);
    QCOMPARE(Settings.EngArt.CurWord, 1);
    QCOMPARE(w->Text2->text(), QString());
    QCOMPARE(w->Text1->highlightStart(), 0);
    QCOMPARE(w->Label1->text(), QStringLiteral("课程1"));
}

// A text that stops without a line break still needs a closing Enter. The prompt appears with the
// last letter, and further letters are refused until Enter comes.
void ArticleWindowsTest::englishTextWithoutFinalLineBreak() {
    m_folder->writeFile("english/article/0/1.txt", "ab");
    m_answer = 6;
    m_folder->writeFile("english/article/0/2.txt", "next\r\n");
    auto w = open<frmEngArt>();
    TypeText(w->Text2, "a");
    QCOMPARE(w->Label4->text(), QString());
    TypeText(w->Text2, "b");
    QCOMPARE(w->Label4->text(), QStringLiteral("请回车换行"));
    TypeText(w->Text2, "c");
    QCOMPARE(w->Text2->text(), QStringLiteral("ab"));
    QTest::keyClick(w->Text2, Qt::Key_Return);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(w->Label1->text(), QStringLiteral("课程2"));
    QCOMPARE(w->Text1->text(), QStringLiteral("next\r\n"));
    QCOMPARE(w->Label4->text(), QString());  // the prompt belonged to the lesson before
}

// What a Backspace takes from the counts depends on what it removes: a wrong character lowers
// typed, a right one lowers typed and correct, and a line break lowers neither.
void ArticleWindowsTest::englishBackspace() {
    auto w = open<frmEngArt>();
    QTest::keyClick(w->Text2, Qt::Key_Backspace);  // nothing typed since the start: refused
    QCOMPARE(w->typing().position(), 1);
    QCOMPARE(w->typing().typed(), 0);
    TypeText(w->Text2, "a");
    TypeText(w->Text2, "x");
    QCOMPARE(w->Text2->colorAt(1), QColor(255, 0, 0));
    QCOMPARE(w->Label5->text(), QStringLiteral("50.00%"));
    QTest::keyClick(w->Text2, Qt::Key_Backspace);  // a wrong character: the typed count only
    QCOMPARE(w->Text2->text(), QStringLiteral("a"));
    QCOMPARE(w->typing().typed(), 1);
    QCOMPARE(w->typing().correct(), 1);
    QCOMPARE(w->Label5->text(), QStringLiteral("100.00%"));
    QCOMPARE(w->Text1->highlightStart(), 1);
    TypeText(w->Text2, "bc");
    QTest::keyClick(w->Text2, Qt::Key_Return);
    QCOMPARE(w->typing().typed(), 4);
    QTest::keyClick(w->Text2, Qt::Key_Backspace);  // the line break as a whole, no count changes
    QCOMPARE(w->Text2->text(), QStringLiteral("abc"));
    // From 6 back to 4, over LF and CR in one step.
    QCOMPARE(w->typing().position(), 4);
    QCOMPARE(w->Text1->highlightStart(), 3);
    QCOMPARE(w->typing().typed(), 4);
    QCOMPARE(w->typing().correct(), 4);
    QTest::keyClick(w->Text2, Qt::Key_Backspace);  // a right character: both counts
    QCOMPARE(w->typing().typed(), 3);
    QCOMPARE(w->typing().correct(), 3);
    QTest::keyClick(w->Text2, Qt::Key_Backspace);
    QTest::keyClick(w->Text2, Qt::Key_Backspace);
    QCOMPARE(w->Text2->text(), QString());
    QCOMPARE(w->typing().position(), 1);
    QTest::keyClick(w->Text2, Qt::Key_Backspace);  // back at the start: refused
    QCOMPARE(w->typing().position(), 1);
    // Typed was 4 with the break included, and only the three letters were taken off again, so 1
    // remains with an empty input.
    QCOMPARE(w->typing().typed(), 1);  // the line break typed before stays counted
    QCOMPARE(w->typing().correct(), 1);
}

// Each line is 19 letters and spaces plus CR LF. The second line therefore has its final x at 40,
// its CR at 41 and its LF at 42.
void ArticleWindowsTest::englishResumeAndClose() {
    QString text;
    for (int i = 0; i < 5; ++i)
        text += QStringLiteral("the quick brown fox\r\n");  // 21 characters a line
    m_folder->writeFile("english/article/0/1.txt", text.toUtf8());
    Settings.EngArt.ContinueLast = 1;
    Settings.EngArt.CurWord = 40;
    auto w = open<frmEngArt>();
    QCOMPARE(w->typing().position(), 40);  // the character last typed is typed again
    QCOMPARE(w->Text1->highlightStart(), 39);
    TypeText(w->Text2, "q");
    QCOMPARE(w->Text2->colorAt(0), QColor(255, 0, 0));
    w->close();
    // The one key typed was judged at 40, so the stored position is again 40: it names the last
    // character typed, not the next one.
    QVERIFY(ini().contains(QStringLiteral("CurWord=40")));
    // From a line end the practice resumes on the line's last character.
    Settings.EngArt.CurWord = 41;  // the CR of the second line
    auto again = open<frmEngArt>();
    QCOMPARE(again->typing().position(), 40);
    // Without ContinueLast it starts at 1 and writes nothing.
    Settings.EngArt.ContinueLast = 0;
    // Taken after the earlier window has written its position, so the comparison covers only the
    // third window.
    const QString before = ini();
    auto third = open<frmEngArt>();
    QCOMPARE(third->typing().position(), 1);
    TypeText(third->Text2, "t");
    third->close();
    QCOMPARE(ini(), before);
}

// Text that arrives without key strokes (an input method's commit) is typed character by
// character under the same rules; what the rules refuse does not stay in the input.
void ArticleWindowsTest::englishInputMethodCommitTakenAsKeys() {
    // The x is refused at the line end and removed from the box, so it adds nothing to typed and
    // leaves no red character behind.
    auto w = open<frmEngArt>();
    CommitText(w->Text2, QStringLiteral("abcx"));  // x where the line ends: refused
    QCOMPARE(w->Text2->text(), QStringLiteral("abc"));
    QCOMPARE(w->typing().position(), 4);
    QCOMPARE(w->typing().typed(), 3);
    QCOMPARE(w->typing().correct(), 3);
    CommitText(w->Text2, QStringLiteral("\rq"));  // Enter, then a wrong letter
    // The lone CR of the commit acts as Enter and appears as CR LF, which puts q at index 5, where
    // d is expected. The counts go from 3 and 3 to 5 and 4.
    QCOMPARE(w->Text2->text(), QStringLiteral("abc\r\nq"));
    QCOMPARE(w->typing().position(), 7);
    QCOMPARE(w->Text2->colorAt(5), QColor(255, 0, 0));
    QCOMPARE(w->typing().typed(), 5);
    QCOMPARE(w->typing().correct(), 4);
}

// Every line takes four positions, so eight finished lines put the typing at 8 x 4 + 1 = 33.
void ArticleWindowsTest::englishReferenceScrollsOncePerLine() {
    m_folder->writeFile("english/article/0/1.txt", repeat(QStringLiteral("ab\r\n"), 30).toUtf8());
    auto w = open<frmEngArt>();
    for (int line = 0; line < 8; ++line) {
        TypeText(w->Text2, "ab");
        QTest::keyClick(w->Text2, Qt::Key_Return);
    }
    QCOMPARE(w->typing().position(), 33);  // the first character of line 8 (counted from 0)
    // Waits, because the scroll may follow the key only after events have been processed.
    QTRY_COMPARE(w->lastLine(), 8);
    // The line after the current one is in view.
    QVERIFY(w->Text1->charRect(36).bottom() <= w->Text1->viewport()->height());
    // Index 32 starts the current line and index 36 the one below it. Together the two checks
    // bound the scroll: far enough to show the next line, not so far that the current one leaves
    // the top.
    QVERIFY(w->Text1->charRect(32).top() >= 0);
}

QTEST_MAIN(ArticleWindowsTest)
#include "tst_articlewindows.moc"
