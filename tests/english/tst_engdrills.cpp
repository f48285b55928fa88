// The key drills and the word drill, driven as a user would: keys judged against the
// practice text, the highlight and the crosses on the keyboard picture, moving on, the
// messages, what is written on closing, speech, and the main window's commands.
#include <QAction>
#include <QLabel>
#include <QtTest>

#include "core/inputbox.h"
#include "core/picturebox.h"
#include "core/settings.h"
#include "core/typepos.h"
#include "english/frmengchar.h"
#include "english/frmengword.h"
#include "english/keyguide.h"
#include "english/keypics.h"
#include "services/speech.h"
#include "shell/frmmain.h"
#include "shell/mainwindow_access.h"
#include "testenv.h"
#include "typing.h"

namespace {

// Top-left corners of the keys crossed out.
QVector<QPoint> crosses(QWidget* w) { return KeyCrossLayer::of(w)->crosses(); }

} // namespace

// Each test writes its lesson files into the folder made by init(), opens a real window through
// open(), waits until Picture1 is visible and then sends keys to text2. Results are read from the
// window (Text1, the labels, the crosses) and from the recorders for sounds, speech and messages.
// Settings is global: the drills read it on opening and write to it on closing, so a test sets it
// before open() and checks it after close().
class EngDrillsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallQuietServices(); }
    void init();
    void cleanup();

    void keyDrillJudgesEveryKey();
    void keyDrillMovesOnAndSavesProgress();
    void keyDrillOnTheKeypad();
    void keyDrillWithoutLessonFile();
    void keyDrillFirstLineIllegal();
    void keyDrillInputMethodCommit();
    void wordDrillTypesSpeaksAndSaves();
    void wordDrillSpeechOffAndEndOfRange();
    void wordDrillWithoutWord();
    void commandsOpenTheDrills();

private:
    template <class W> W* open();
    QStringList messages() const { return m_messages->texts(); }
    // Keeps the order of the plays, drops the stop calls and cuts each path to its file name, so a
    // test can compare a plain list such as type.wav, cw.wav wherever the program folder lies.
    QStringList sounds() const {
        QStringList out;
        for (const auto& c : m_sounds)
            if (!c.stop) out << c.path.section('/', -1);
        return out;
    }

    // Held by pointer so that init() and cleanup() give each test a fresh folder and a fresh
    // message recorder; the test object itself lives through all the tests.
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
    // The recording player appends here through the pointer it got in init(). Clearing the list in
    // mid-test therefore restarts the record without replacing the player.
    QVector<RecordingSoundPlayer::Call> m_sounds;
    // Filled by the recording speech engine. An entry begins with the spoken word, as in
    // "Cat@120".
    QStringList m_spoken;
};

// Runs before every test function. The lists are emptied before the recorders that write to them
// are installed, so nothing from the test before is counted.
void EngDrillsTest::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    // Sound effects have to be on, or the tests that compare sounds() would have nothing to
    // compare.
    Settings.SysPara.MusicEffect = 1;
    m_sounds.clear();
    SoundPlayerSlot().replace(std::make_unique<RecordingSoundPlayer>(&m_sounds));
    m_spoken.clear();
    SpeechEngineSlot().replace(std::make_unique<RecordingSpeech>(&m_spoken));
    m_messages = std::make_unique<MessageRecorder>();
}

void EngDrillsTest::cleanup() {
    m_messages.reset();
    // Puts in an engine that has no list to write to, so speech after a test no longer lands in
    // m_spoken.
    SpeechEngineSlot().replace(std::make_unique<RecordingSpeech>(nullptr));
    m_folder.reset();
}

// Shows a new window; it opens (loads its lesson) once it has been painted.
template <class W> W* EngDrillsTest::open() {
    // The caller gets the window before its lesson is loaded and must wait for Picture1 to become
    // visible before reading texts or typing. The drill windows delete themselves some time after
    // close(), which is why tests watch them through a QPointer and don't delete a window they
    // have closed.
    auto* w = new W;
    w->show();
    return w;
}

void EngDrillsTest::keyDrillJudgesEveryKey() {
    // The first four characters of a line are its header and the rest is the practice text:
    // "lf11aS" gives the title parts l, f, 1, 1 and the text "aS".
    m_folder->writeFile("english/character/0.txt", "lf11aS\r\nrf11j\r\n");
    auto* w = open<frmEngChar>();
    QPointer<frmEngChar> guard(w);
    QTRY_VERIFY(w->Picture1->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("英文键位练习"));
    QCOMPARE(w->Text1->text(), QStringLiteral("aS"));
    QCOMPARE(w->Label1->text(), QStringLiteral("左手 食指 中档键 课程1"));
    QCOMPARE(w->Label3->text(), QStringLiteral("0"));
    QVERIFY(w->Timer1->isActive());
    QCOMPARE(w->Picture1->pos(), QPoint(105, 176));  // the A key, lit
    QCOMPARE(w->Picture1->size(), QSize(35, 36));
    // The mark on the practice text counts from 0 while TypePos counts from 1, so at the first
    // character selStart is 0 and TypePos is 1.
    QCOMPARE(w->Text1->selStart(), 0);
    QCOMPARE(w->Text1->selLength(), 1);
    InputBox* box = w->text2;

    // Wrong keys: "A" where "a" is due, Enter in the middle of the line. Each leaves a cross
    // that shows over the keyboard, even on the lit key.
    m_sounds.clear();
    TypeText(box, "A");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->text(), QString());
    QCOMPARE(TypePos, qint16(1));
    // "A" and "a" share one key, so the first cross lies on the very key that is lit. The second
    // is on Enter. Crosses add up until a right key or Backspace clears them.
    QCOMPARE(crosses(w), (QVector<QPoint>{QPoint(105, 176), QPoint(524, 176)}));
    // Every key stroke sounds type.wav first; a wrong one adds cw.wav.
    QCOMPARE(sounds(), (QStringList{"type.wav", "cw.wav", "type.wav", "cw.wav"}));
    // The crosses list alone would not show whether the layer is painted above the lit key, so the
    // picture itself is checked: 17 pixels in from a key's corner is the middle of a 34 pixel
    // cross and must be pure red.
    const QImage shot = w->grab().toImage();
    QCOMPARE(shot.pixelColor(105 + 17, 176 + 17), QColor(255, 0, 0));
    QCOMPARE(shot.pixelColor(524 + 17, 176 + 17), QColor(255, 0, 0));

    // Tab changes nothing; the expected key clears the crosses and goes in.
    m_sounds.clear();
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(sounds(), QStringList{"type.wav"});
    QCOMPARE(crosses(w).size(), 2);
    TypeText(box, "a");
    QCOMPARE(box->text(), QStringLiteral("a"));
    QCOMPARE(TypePos, qint16(2));
    QVERIFY(crosses(w).isEmpty());
    QCOMPARE(w->Picture1->pos(), QPoint(143, 176));  // S
    QCOMPARE(w->Text1->selStart(), 1);

    // Backspace steps back, clears the crosses and points out the key again; at the start
    // it stays at the first character.
    TypeText(box, "x");
    // "S" is due here, so "x" is refused and leaves one cross for Backspace to clear.
    QCOMPARE(crosses(w).size(), 1);
    QTest::keyClick(box, Qt::Key_Backspace);
    // The flag stays set after Backspace until characters are typed again; it is checked as false
    // further down.
    QVERIFY(w->afterBackspace());
    QCOMPARE(box->text(), QString());
    QCOMPARE(TypePos, qint16(1));
    QVERIFY(crosses(w).isEmpty());
    QCOMPARE(w->Picture1->pos(), QPoint(105, 176));
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(TypePos, qint16(1));
    QCOMPARE(w->Text1->selStart(), 0);

    // The whole line: Enter is pointed out; at the end every key but Enter is wrong.
    TypeText(box, "aS");
    QVERIFY(!w->afterBackspace());
    QCOMPARE(box->text(), QStringLiteral("aS"));
    // With both characters in, the lit picture moves to Enter and takes that key's size, 80 by 36
    // rather than the 35 by 36 of a letter.
    QCOMPARE(w->Picture1->pos(), QPoint(524, 176));
    QCOMPARE(w->Picture1->size(), QSize(80, 36));
    TypeText(box, "j");
    QCOMPARE(box->text(), QStringLiteral("aS"));
    QCOMPARE(crosses(w), QVector<QPoint>{QPoint(334, 176)});
    // A character without a key: wrong, but nothing to cross out.
    TypeText(box, QStringLiteral("中"));
    // The one cross is still that of "j": the refused character neither adds a cross nor clears
    // the old one.
    QCOMPARE(crosses(w).size(), 1);
    // The caret cannot leave the end of the input.
    box->setSelStart(0);
    // 2 is the length of "aS"; the box puts the caret back as soon as it is moved.
    QCOMPARE(box->selStart(), 2);
    w->close();
    QTRY_VERIFY(guard.isNull());
}

void EngDrillsTest::keyDrillMovesOnAndSavesProgress() {
    // Offsets are counted in bytes from 1, line ends included: "lf11ab" and its line end take 8
    // bytes, so the next line starts at 9, and "rf11j" takes 7, so the third starts at 16.
    m_folder->writeFile("english/character/0.txt", "lf11ab\r\nrf11j\r\nbf21k\r\n");  // lines at 1, 9, 16
    Settings.EngChar.ContinueLast = 1;
    // Resuming at 9 must open on "j", not on the first line.
    Settings.EngChar.CurWord = 9;
    Settings.EngChar.WordNums = 500;
    Settings.EngChar.CursorTip = 0;
    auto* w = open<frmEngChar>();
    QPointer<frmEngChar> guard(w);
    QTRY_VERIFY(w->Picture1->isVisible());
    QCOMPARE(w->Text1->text(), QStringLiteral("j"));
    QCOMPARE(w->Text1->selLength(), 0);  // no mark, but the key is still pointed out
    QCOMPARE(w->Picture1->pos(), QPoint(334, 176));
    QCOMPARE(w->Label3->text(), QStringLiteral("500"));
    TypeText(w->text2, "j");
    // Drops the sounds of typing "j" so that just those of Enter are compared.
    m_sounds.clear();
    QTest::keyClick(w->text2, Qt::Key_Return);
    QCOMPARE(sounds(), (QStringList{"type.wav", "enter.wav"}));
    QCOMPARE(w->Text1->text(), QStringLiteral("k"));
    QCOMPARE(w->Label1->text(), QStringLiteral("双手 食指 上档键 课程1"));
    // A finished line is worth 100, added to the stored 500 when Enter moves on.
    QCOMPARE(w->Label3->text(), QStringLiteral("600"));
    QCOMPARE(w->text2->text(), QString());
    QCOMPARE(TypePos, qint16(1));
    QCOMPARE(w->Picture1->pos(), QPoint(372, 176));
    QCOMPARE(w->resumePosition(), 16);

    // The end of the lesson: told, and the window closes; progress is written.
    TypeText(w->text2, "k");
    QTest::keyClick(w->text2, Qt::Key_Return);
    QCOMPARE(messages(), QStringList{"课程已结束"});
    QCOMPARE(m_messages->entries.first().title, QStringLiteral("系统提示"));
    QCOMPARE(m_messages->entries.first().icon, QMessageBox::NoIcon);
    QTRY_VERIFY(guard.isNull());
    // Wipes the settings in memory and reads them back, so the values below can only come from
    // what closing wrote to the store.
    Settings = SettingsRecord();
    LoadSettings();
    QCOMPARE(Settings.EngChar.CurWord, 16);
    // Still 600: the Enter that ends the lesson adds nothing for the last line.
    QCOMPARE(Settings.EngChar.WordNums, 600);
    // The keypad drill keeps its own position, which the main keyboard drill must leave alone.
    QCOMPARE(Settings.EngChar.NumCurWord, 1);

    // Without resuming nothing is written.
    Settings.EngChar.ContinueLast = 0;
    w = open<frmEngChar>();
    QTRY_VERIFY(w->Picture1->isVisible());
    QCOMPARE(w->Text1->text(), QStringLiteral("ab"));
    TypeText(w->text2, "ab");
    QTest::keyClick(w->text2, Qt::Key_Return);
    // The count shown still starts from the stored 600 and grows to 700, but with resuming off the
    // new total is thrown away on closing.
    QCOMPARE(w->Label3->text(), QStringLiteral("700"));
    w->close();
    Settings = SettingsRecord();
    LoadSettings();
    QCOMPARE(Settings.EngChar.CurWord, 16);
    QCOMPARE(Settings.EngChar.WordNums, 600);
}

void EngDrillsTest::keyDrillOnTheKeypad() {
    // The header 1111 marks a keypad lesson. "11117+" is therefore the text "7+", and with its
    // line end it takes 8 bytes, which puts the second line at 9.
    m_folder->writeFile("english/character/1.txt", "11117+\r\n1111.0\r\n");
    Settings.EngChar.Lesson = "1.txt";
    Settings.EngChar.NumWordNums = 200;
    auto* w = open<frmEngChar1>();
    QTRY_VERIFY(w->Picture1->isVisible());
    QCOMPARE(w->objectName(), QStringLiteral("frmEngChar1"));
    QCOMPARE(w->keyboardKind(), KeyboardKind::Keypad);
    QCOMPARE(w->Label1->text(), QStringLiteral("数字小键盘的练习"));
    QCOMPARE(w->Label3->text(), QStringLiteral("200"));
    QCOMPARE(w->Picture1->pos(), QPoint(237, 129));  // keypad 7
    // The number row types the same characters: accepted, shown on the keypad.
    QTest::keyClick(w->text2, Qt::Key_7);
    QCOMPARE(w->text2->text(), QStringLiteral("7"));
    QCOMPARE(w->Picture1->pos(), QPoint(352, 129));  // keypad +
    // The keypad's "+" spans two rows, so the lit picture has to change its size as well as its
    // place.
    QCOMPARE(w->Picture1->size(), QSize(35, 76));
    QTest::keyClick(w->text2, Qt::Key_Return);  // wrong: crosses the keypad's Enter
    QCOMPARE(crosses(w), QVector<QPoint>{QPoint(352, 209)});
    TypeText(w->text2, "+");
    QCOMPARE(w->Picture1->pos(), QPoint(352, 209));
    QTest::keyClick(w->text2, Qt::Key_Return);
    QCOMPARE(w->Text1->text(), QStringLiteral(".0"));
    QCOMPARE(w->Picture1->pos(), QPoint(315, 249));
    w->close();
    // Read straight after close(), so the drill must have stored its progress by the time close()
    // returns. The keypad's pair moves to 9 and 300, and the main keyboard's pair below keeps its
    // starting values.
    QCOMPARE(Settings.EngChar.NumCurWord, 9);
    QCOMPARE(Settings.EngChar.NumWordNums, 300);
    QCOMPARE(Settings.EngChar.CurWord, 1);
    QCOMPARE(Settings.EngChar.WordNums, 0);
}

void EngDrillsTest::keyDrillWithoutLessonFile() {
    // Values that differ from the defaults, so that a failed opening which overwrote the stored
    // progress would show.
    Settings.EngChar.CurWord = 40;
    Settings.EngChar.WordNums = 300;
    auto* w = open<frmEngChar>();
    QPointer<frmEngChar> guard(w);
    QTRY_VERIFY(w->Picture1->isVisible());
    QCOMPARE(messages().size(), 1);
    QVERIFY(messages().first().contains(QStringLiteral("english/character/0.txt")));
    QCOMPARE(w->Text1->text(), QString());
    QTest::keyClick(w->text2, Qt::Key_Return);  // nothing to move on to
    QVERIFY(!guard.isNull());
    QCOMPARE(messages().size(), 1);
    w->close();
    Settings = SettingsRecord();
    LoadSettings();
    QCOMPARE(Settings.EngChar.CurWord, 40);
    QCOMPARE(Settings.EngChar.WordNums, 300);

    // A stored position past the end of the lesson: told, the first line.
    m_folder->writeFile("english/character/0.txt", "lf11ab\r\n");
    // The message about the absent file is dropped, so the count below covers the second window
    // alone.
    m_messages->entries.clear();
    w = open<frmEngChar>();
    QTRY_VERIFY(w->Picture1->isVisible());
    QCOMPARE(messages().size(), 1);
    QCOMPARE(w->Text1->text(), QStringLiteral("ab"));
    w->close();
    // The position that could not be used is replaced by that of the line shown, 1.
    QCOMPARE(Settings.EngChar.CurWord, 1);
}

void EngDrillsTest::keyDrillFirstLineIllegal() {
    // "lf1" is shorter than the four-character header, so the line has neither a title nor a text.
    m_folder->writeFile("english/character/0.txt", "lf1\r\nrf11j\r\n");
    Settings.EngChar.ContinueLast = 0;
    auto* w = open<frmEngChar>();
    QTRY_VERIFY(w->Picture1->isVisible());
    QCOMPARE(messages(), QStringList{"单词格式非法"});
    QCOMPARE(m_messages->entries.first().title, QStringLiteral("错误提示"));
    QCOMPARE(w->Text1->text(), QString());
    QCOMPARE(w->Label1->text(), QString());
    QTest::keyClick(w->text2, Qt::Key_Return);
    QCOMPARE(w->Text1->text(), QStringLiteral("j"));
    // Moving on from the illegal line counts 100 like any other line.
    QCOMPARE(w->Label3->text(), QStringLiteral("100"));
    delete w;
}

void EngDrillsTest::keyDrillInputMethodCommit() {
    m_folder->writeFile("english/character/0.txt", "lf11abc\r\n");
    auto* w = open<frmEngChar>();
    QTRY_VERIFY(w->Picture1->isVisible());
    // Text that arrives without key strokes is judged as if typed.
    CommitText(w->text2, "ab");
    QCOMPARE(w->text2->text(), QStringLiteral("ab"));
    QCOMPARE(TypePos, qint16(3));
    QCOMPARE(w->Picture1->pos(), QPoint(199, 216));  // C
    CommitText(w->text2, "x");
    QCOMPARE(w->text2->text(), QStringLiteral("ab"));
    QCOMPARE(crosses(w), QVector<QPoint>{QPoint(161, 216)});
    // Committed text is judged one character at a time: "c" fits and is taken, then "d" meets a
    // full line and is left out.
    CommitText(w->text2, "cd");
    QCOMPARE(w->text2->text(), QStringLiteral("abc"));
    QCOMPARE(TypePos, qint16(4));
    QCOMPARE(w->Picture1->pos(), QPoint(524, 176));  // Enter
    delete w;
}

// ---- word drill -----------------------------------------------------------------------------

namespace {
// The numbers are the byte offsets of the lines, counted from 1 in UTF-8, where each of these
// Chinese characters takes 3 bytes: "1st#" is 4, its meaning 6 and the line end 2, so "apple"
// starts at 13.
const QByteArray kWords = QStringLiteral(
    "1st#第一\r\n"       // 1
    "apple#苹果\r\n"     // 13
    "Cat#猫\r\n"         // 27
    "cow#奶牛#母牛\r\n"  // 36
    "dog#狗\r\n"         // 55
    "egg#蛋\r\n").toUtf8();  // 64
} // namespace

void EngDrillsTest::wordDrillTypesSpeaksAndSaves() {
    m_folder->writeFile("english/word/0.txt", kWords);
    // The range compares first letters without regard to case: "1st" and "apple" are passed over,
    // "Cat" and "cow" both count as C.
    Settings.EngWord.StartChar = "C";
    Settings.EngWord.EndChar = "D";
    Settings.EngWord.WordNums = 4;
    auto* w = open<frmEngWord>();
    QPointer<frmEngWord> guard(w);
    QTRY_VERIFY(w->Picture1->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("英文单词练习"));
    QCOMPARE(w->Label1->text(), QStringLiteral("新版小学英语（从C到D）"));
    QCOMPARE(w->Label3->text(), QStringLiteral("4"));
    QCOMPARE(w->Text1->text(), QStringLiteral("Cat"));
    QCOMPARE(w->Text3->text(), QStringLiteral("猫"));
    QCOMPARE(m_spoken, QStringList{"Cat@120"});
    QCOMPARE(w->Picture1->pos(), QPoint(199, 216));  // C

    // Letter case counts.
    TypeText(w->text2, "c");
    QCOMPARE(w->text2->text(), QString());
    QCOMPARE(crosses(w), QVector<QPoint>{QPoint(199, 216)});
    TypeText(w->text2, "Cat");
    QCOMPARE(w->Picture1->pos(), QPoint(524, 176));
    QTest::keyClick(w->text2, Qt::Key_Return);
    QCOMPARE(w->Text1->text(), QStringLiteral("cow"));
    // The word ends at the first "#"; a later "#" belongs to the meaning.
    QCOMPARE(w->Text3->text(), QStringLiteral("奶牛#母牛"));
    // A word counts 1, where a line of the key drill counts 100.
    QCOMPARE(w->Label3->text(), QStringLiteral("5"));
    QCOMPARE(m_spoken, (QStringList{"Cat@120", "cow@120"}));
    QCOMPARE(w->text2->text(), QString());
    w->close();
    QTRY_VERIFY(guard.isNull());
    Settings = SettingsRecord();
    LoadSettings();
    // 36 is the line of "cow", the word on show at closing, so the next practice begins with the
    // word not yet typed.
    QCOMPARE(Settings.EngWord.CurWord, 36);
    QCOMPARE(Settings.EngWord.WordNums, 5);
}

void EngDrillsTest::wordDrillSpeechOffAndEndOfRange() {
    m_folder->writeFile("english/word/5.txt", kWords);
    Settings.EngWord.Lesson = "5.txt";
    Settings.EngWord.StartChar = "D";
    Settings.EngWord.EndChar = "D";
    Settings.EngWord.Speech = 0;
    auto* w = open<frmEngWord>();
    QPointer<frmEngWord> guard(w);
    QTRY_VERIFY(w->Picture1->isVisible());
    QCOMPARE(w->Label1->text(), QStringLiteral("GRE词汇进阶（从D到D）"));
    QCOMPARE(w->Text1->text(), QStringLiteral("dog"));
    TypeText(w->text2, "dog");
    QTest::keyClick(w->text2, Qt::Key_Return);  // egg is past the range
    QCOMPARE(messages(), QStringList{"课程已结束"});
    QTRY_VERIFY(guard.isNull());
    QVERIFY(m_spoken.isEmpty());
    QCOMPARE(Settings.EngWord.WordNums, 1);
    // The stored position is that of "egg", the line that ended the practice, and "dog" was
    // counted because there was a line to move on to.
    QCOMPARE(Settings.EngWord.CurWord, 64);
}

void EngDrillsTest::wordDrillWithoutWord() {
    // No library: told, no word; Enter changes nothing; nothing wrong is written.
    Settings.EngWord.CurWord = 27;
    auto* w = open<frmEngWord>();
    QPointer<frmEngWord> guard(w);
    QTRY_VERIFY(w->Picture1->isVisible());
    QCOMPARE(messages().size(), 1);
    QVERIFY(messages().first().contains(QStringLiteral("english/word/0.txt")));
    QCOMPARE(w->Text1->text(), QString());
    QTest::keyClick(w->text2, Qt::Key_Return);
    // With no library there is no practice to end, so Enter must leave the window open; with an
    // empty range, further down, it closes it.
    QVERIFY(!guard.isNull());
    QVERIFY(m_spoken.isEmpty());
    w->close();
    QCOMPARE(Settings.EngWord.CurWord, 27);

    // A range no word reaches: told, no word; Enter ends the practice.
    m_folder->writeFile("english/word/0.txt", kWords);
    Settings.EngWord.StartChar = "F";
    Settings.EngWord.EndChar = "Z";
    m_messages->entries.clear();
    w = open<frmEngWord>();
    // The guard went null with the first window and has to be pointed at the new one.
    guard = w;
    QTRY_VERIFY(w->Picture1->isVisible());
    QCOMPARE(messages().size(), 1);
    QVERIFY(messages().first().contains(QStringLiteral("从F到Z")));
    QCOMPARE(w->Text1->text(), QString());
    QTest::keyClick(w->text2, Qt::Key_Return);
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(Settings.EngWord.CurWord, 27);
}

void EngDrillsTest::commandsOpenTheDrills() {
    m_folder->writeFile("english/character/0.txt", "lf11ab\r\n");
    m_folder->writeFile("english/character/1.txt", "111112\r\n");
    m_folder->writeFile("english/word/0.txt", kWords);
    frmMain main;
    main.show();
    struct Case { const char* command; const char* lesson; const char* form; };
    // One command opens two kinds of drill: for mnuEn_1 the lesson name decides between frmEngChar
    // and frmEngChar1. The two word commands must both end in frmEngWord.
    for (const Case& c : {Case{"mnuEn_1", "0.txt", "frmEngChar"}, Case{"mnuEn_1", "1.txt", "frmEngChar1"},
                          Case{"engword", "0.txt", "frmEngWord"}, Case{"mnuEn_2", "0.txt", "frmEngWord"}}) {
        Settings.EngChar.Lesson = QString::fromLatin1(c.lesson);
        QAction* a = main.findChild<QAction*>(QString::fromLatin1(c.command));
        QVERIFY(a);
        QVERIFY(a->isEnabled());
        a->trigger();
        // Asked for anew after each command, since every round has to bring its own window to the
        // front; the name check would catch one left from the round before.
        QWidget* w = ActivePracticeWindow();
        QVERIFY(w);
        QCOMPARE(w->objectName(), QString::fromLatin1(c.form));
        auto* drill = qobject_cast<KeyDrillWindow*>(w);
        QVERIFY(drill);
        QTRY_VERIFY(drill->Picture1->isVisible());
        QVERIFY(!drill->Text1->text().isEmpty());
    }
    // Checked once for all four rounds: with the lesson files in place, no opening may raise a
    // message.
    QVERIFY(m_messages->entries.isEmpty());
}

// The drills are widgets, so the test needs the application object that this macro creates. The
// moc file has to be included below it because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(EngDrillsTest)
#include "tst_engdrills.moc"
