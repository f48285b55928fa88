// The caret between keys, in every typing window: a click into the input, or a selection by
// mouse, between two keys (after a Backspace above all) must not decide where the next key
// goes nor let a key be lost or judged twice. Driven with key, mouse and input-method events
// on the real windows.
#include <QLabel>
#include <QSignalBlocker>
#include <QtTest>
#include <memory>
#include <optional>

#include "articles/engarttyping.h"
#include "articles/frmengart.h"
#include "articles/frmwubiart.h"
#include "core/inputbox.h"
#include "core/picturebox.h"
#include "core/settings.h"
#include "core/typepos.h"
#include "core/typingfigures.h"
#include "english/frmengchar.h"
#include "english/frmengword.h"
#include "english/keyguide.h"
#include "services/choosers.h"
#include "shell/ready.h"
#include "shell/typebox.h"
#include "speedtest/frmfreein.h"
#include "speedtest/frmintest.h"
#include "speedtest/testrst.h"
#include "testenv.h"
#include "typing.h"
#include "wubicode/wubidata.h"

namespace {

const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);

// A point on the left part of a character: the box puts the caret before it.
QPoint pointOn(InputBox* box, int pos) {
    const QRect r = box->charRect(pos);
    return QPoint(r.left() + qMax(1, r.width() / 4), r.center().y());
}

// A click on a character of the box, as the user clicks.
void clickOn(InputBox* box, int pos) {
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, pointOn(box, pos));
}

// A selection by mouse from one character to another.
void dragOver(InputBox* box, int from, int to) {
    QTest::mousePress(box->viewport(), Qt::LeftButton, {}, pointOn(box, from));
    QTest::mouseMove(box->viewport(), pointOn(box, to));
    QTest::mouseRelease(box->viewport(), Qt::LeftButton, {}, pointOn(box, to));
}

void backspace(InputBox* box) { QTest::keyClick(box, Qt::Key_Backspace); }

bool caretAtEnd(InputBox* box) { return box->selLength() == 0 && box->selStart() == box->length(); }

template <typename W>
std::unique_ptr<W> open() {
    auto w = std::make_unique<W>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    return w;
}

} // namespace

class CaretKeepingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallQuietServices(); }
    void init();
    void cleanup();

    void takeBackOfAnUnjudgedKey();
    void englishClickAfterBackspace();
    void englishSelectionByMouseBetweenKeys();
    void englishKeyPutElsewhereIsTakenBack();
    void englishPromptClearedWhenTheLessonRestarts();
    void chineseClickAfterBackspace();
    void keyDrillClickAfterBackspace();
    void wordDrillClickAfterBackspace();
    void internalTestClickAfterBackspace();
    void freeInputSelectionByMouseThenCommit();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::optional<TestAnswers<qint32, TypeBoxQuestion>::Scope> m_typeBox;
    QVector<QPair<QString, int>> m_boxes;  // the end-of-lesson boxes asked
    qint32 m_answer = 7;                   // the same lesson again
};

void CaretKeepingTest::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    m_boxes.clear();
    m_answer = 7;
    m_typeBox.emplace(TypeBoxAnswers(), [this](const TypeBoxQuestion& q) {
        m_boxes.push_back({q.picture, q.mode});
        return m_answer;
    });
}

void CaretKeepingTest::cleanup() {
    m_typeBox.reset();
    m_folder.reset();
}

// The typing rules take back a key they accepted while its input has not been judged, and
// nothing else.
void CaretKeepingTest::takeBackOfAnUnjudgedKey() {
    EnglishArticleTyping t;
    t.begin(QStringLiteral("ab\r\ncd"), 1);
    QVERIFY(!t.takeBackKey());  // nothing accepted yet
    QCOMPARE(t.character(), EnglishArticleTyping::Key::Accepted);
    QVERIFY(t.judge(u'a'));
    QVERIFY(!t.takeBackKey());  // judged: it stays
    QCOMPARE(t.position(), 2);
    QCOMPARE(t.character(), EnglishArticleTyping::Key::Accepted);
    QCOMPARE(t.curWord(), 2);
    QVERIFY(t.takeBackKey());
    QCOMPARE(t.position(), 2);
    QCOMPARE(t.curWord(), 1);
    QCOMPARE(t.typed(), 1);
    QCOMPARE(t.correct(), 1);
    QVERIFY(!t.takeBackKey());  // once
    QCOMPARE(t.character(), EnglishArticleTyping::Key::Accepted);
    t.judge(u'b');
    QCOMPARE(t.enter(), EnglishArticleTyping::Key::Accepted);
    QCOMPARE(t.position(), 5);
    QVERIFY(t.takeBackKey());  // an Enter too
    QCOMPARE(t.position(), 3);
    QCOMPARE(t.curWord(), 2);
    // The Enter prompt of a text without a final line break goes with its key.
    t.begin(QStringLiteral("ab"), 1);
    t.character();
    t.judge(u'a');
    t.character();
    QVERIFY(t.promptEnter());
    QVERIFY(t.takeBackKey());
    QVERIFY(!t.promptEnter());
    QCOMPARE(t.position(), 2);
}

// The case of the report: lesson "ab" CR LF "cd"; a, X, Backspace, a click on the "a" in the
// input, b. The b lands after the a and is judged; Enter then ends the line.
void CaretKeepingTest::englishClickAfterBackspace() {
    m_folder->writeFile("english/article/0/1.txt", "ab\r\ncd");
    auto w = open<frmEngArt>();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    InputBox* box = w->Text2;
    TypeText(box, "aX");
    QCOMPARE(box->text(), QStringLiteral("aX"));
    QCOMPARE(w->typing().position(), 3);
    backspace(box);
    QCOMPARE(box->text(), QStringLiteral("a"));
    QCOMPARE(w->typing().position(), 2);
    QCOMPARE(w->Label5->text(), QStringLiteral("100.00%"));

    clickOn(box, 0);
    QVERIFY(caretAtEnd(box));
    TypeText(box, "b");
    QCOMPARE(box->text(), QStringLiteral("ab"));
    QCOMPARE(box->colorAt(1), kBlack);
    QCOMPARE(w->typing().position(), 3);
    QCOMPARE(w->typing().typed(), 2);
    QCOMPARE(w->typing().correct(), 2);
    QCOMPARE(w->Label5->text(), QStringLiteral("100.00%"));
    QCOMPARE(w->Text1->highlightStart(), 2);
    QCOMPARE(Settings.EngArt.CurWord, 2);
    QMetaObject::invokeMethod(w->Timer1, "timeout");
    QCOMPARE(w->Label3->text(), QStringLiteral("33.33%"));  // two of six characters

    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->text(), QStringLiteral("ab\r\n"));
    QCOMPARE(w->typing().position(), 5);
    QCOMPARE(w->typing().typed(), 3);
    QCOMPARE(w->typing().correct(), 3);
    QCOMPARE(w->Text1->highlightStart(), 4);

    // Once more after a Backspace over the line break.
    backspace(box);
    QCOMPARE(box->text(), QStringLiteral("ab"));
    QCOMPARE(w->typing().position(), 3);
    clickOn(box, 1);
    QVERIFY(caretAtEnd(box));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->text(), QStringLiteral("ab\r\n"));
    QCOMPARE(w->typing().position(), 5);
    TypeText(box, "c");
    QCOMPARE(box->text(), QStringLiteral("ab\r\nc"));
    QCOMPARE(w->typing().position(), 6);
    QVERIFY(m_boxes.isEmpty());
    QTest::keyClick(box, Qt::Key_Return);  // at the last line's end: the lesson is done
    QCOMPARE(m_boxes.size(), 1);
}

void CaretKeepingTest::englishSelectionByMouseBetweenKeys() {
    m_folder->writeFile("english/article/0/1.txt", "abcd\r\n");
    auto w = open<frmEngArt>();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    InputBox* box = w->Text2;
    TypeText(box, "abx");
    dragOver(box, 0, 2);
    QVERIFY(caretAtEnd(box));
    backspace(box);  // the x, not a selection
    QCOMPARE(box->text(), QStringLiteral("ab"));
    dragOver(box, 1, 0);
    QVERIFY(caretAtEnd(box));
    TypeText(box, "c");
    QCOMPARE(box->text(), QStringLiteral("abc"));
    QCOMPARE(w->typing().position(), 4);
    QCOMPARE(w->typing().typed(), 3);
    QCOMPARE(w->typing().correct(), 3);
}

// Should a key still land away from the end (something moved the caret behind the window's
// back), the window puts its input back and takes the key back as well: the position stays
// with what the input shows, and the next key is judged where it belongs.
void CaretKeepingTest::englishKeyPutElsewhereIsTakenBack() {
    m_folder->writeFile("english/article/0/1.txt", "ab\r\ncd");
    auto w = open<frmEngArt>();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    InputBox* box = w->Text2;
    TypeText(box, "a");
    // Connected after the window: runs once the window has accepted the key.
    auto moveCaretAway = [box](KeyStroke&) {
        const QSignalBlocker quiet(box);
        box->setSelStart(0);
    };
    auto c = connect(box, &InputBox::KeyPress, box, moveCaretAway);
    TypeText(box, "b");
    disconnect(c);
    QCOMPARE(box->text(), QStringLiteral("a"));
    QVERIFY(caretAtEnd(box));
    QCOMPARE(w->typing().position(), 2);
    QCOMPARE(w->typing().typed(), 1);
    QCOMPARE(Settings.EngArt.CurWord, 1);
    QCOMPARE(w->Text1->highlightStart(), 1);
    TypeText(box, "b");
    QCOMPARE(box->text(), QStringLiteral("ab"));
    QCOMPARE(w->typing().position(), 3);
    QCOMPARE(w->typing().correct(), 2);

    c = connect(box, &InputBox::KeyPress, box, moveCaretAway);
    QTest::keyClick(box, Qt::Key_Return);
    disconnect(c);
    QCOMPARE(box->text(), QStringLiteral("ab"));
    QCOMPARE(w->typing().position(), 3);
    QCOMPARE(Settings.EngArt.CurWord, 2);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->text(), QStringLiteral("ab\r\n"));
    QCOMPARE(w->typing().position(), 5);
    QCOMPARE(w->typing().typed(), 3);
    QCOMPARE(w->typing().correct(), 3);
}

// A deliberate change from the Part (3.3), which keeps "请回车换行" until the window closes:
// the prompt belongs to the lesson that asked for the Enter, and a restart of the lesson,
// the same one again included, clears it.
void CaretKeepingTest::englishPromptClearedWhenTheLessonRestarts() {
    m_folder->writeFile("english/article/0/1.txt", "ab");
    m_answer = 7;  // the same lesson again
    auto w = open<frmEngArt>();
    InputBox* box = w->Text2;
    TypeText(box, "ab");
    QCOMPARE(w->Label4->text(), QStringLiteral("请回车换行"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(w->Label1->text(), QStringLiteral("课程1"));
    QCOMPARE(w->typing().position(), 1);
    QCOMPARE(box->text(), QString());
    QCOMPARE(w->Label4->text(), QString());
    // Until the end of the text is reached again.
    TypeText(box, "ab");
    QCOMPARE(w->Label4->text(), QStringLiteral("请回车换行"));
}

void CaretKeepingTest::chineseClickAfterBackspace() {
    m_folder->writeFile("wb86.dat", "中khk\n国lgyi\n人w\n民nav\n");
    Settings.WuBi.Wb86 = 1;
    QVERIFY(LoadWubiTables());
    m_folder->writeFile("chinese/article/0/1.txt", "中国人民\r\n");
    auto w = open<frmWubiArt>();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    InputBox* box = w->Text2;
    CommitText(box, QStringLiteral("中人"));
    QCOMPARE(w->errors(), 1);
    backspace(box);
    QCOMPARE(box->text(), QStringLiteral("中"));
    clickOn(box, 0);
    QVERIFY(caretAtEnd(box));
    CommitText(box, QStringLiteral("国"));
    QCOMPARE(box->text(), QStringLiteral("中国"));
    QCOMPARE(w->errors(), 0);
    QCOMPARE(box->colorAt(1), kBlack);
    QCOMPARE(w->Text1->highlightStart(), 2);
    QCOMPARE(w->Label5->text(), QStringLiteral("100.00%"));
    dragOver(box, 1, 0);
    QVERIFY(caretAtEnd(box));
    CommitText(box, QStringLiteral("人"));
    QCOMPARE(box->text(), QStringLiteral("中国人"));
    QCOMPARE(w->errors(), 0);
}

// In the key drill a click after a Backspace left the caret where it was clicked: the next
// Backspace stepped TypePos back while the box deleted nothing, and the next right key was
// then judged twice, the second time as a wrong one.
void CaretKeepingTest::keyDrillClickAfterBackspace() {
    m_folder->writeFile("english/character/0.txt", "lf11abc\r\n");
    auto w = open<frmEngChar>();
    QTRY_VERIFY(w->Picture1->isVisible());
    InputBox* box = w->text2;
    TypeText(box, "ab");
    QCOMPARE(TypePos, qint16(3));
    backspace(box);
    QCOMPARE(box->text(), QStringLiteral("a"));
    QCOMPARE(TypePos, qint16(2));
    QVERIFY(w->afterBackspace());

    clickOn(box, 0);
    QVERIFY(caretAtEnd(box));
    backspace(box);
    QCOMPARE(box->text(), QString());
    QCOMPARE(TypePos, qint16(1));
    TypeText(box, "a");
    QCOMPARE(box->text(), QStringLiteral("a"));
    QCOMPARE(TypePos, qint16(2));
    QVERIFY(KeyCrossLayer::of(w.get())->crosses().isEmpty());

    dragOver(box, 0, 1);
    QVERIFY(caretAtEnd(box));
    TypeText(box, "b");
    QCOMPARE(box->text(), QStringLiteral("ab"));
    QCOMPARE(TypePos, qint16(3));
    QVERIFY(KeyCrossLayer::of(w.get())->crosses().isEmpty());
}

// The word drill types in the same box with the same rules.
void CaretKeepingTest::wordDrillClickAfterBackspace() {
    m_folder->writeFile("english/word/0.txt", "Cat#猫\r\ncow#奶牛\r\n");
    Settings.EngWord.StartChar = "C";
    Settings.EngWord.EndChar = "C";
    auto w = open<frmEngWord>();
    QTRY_VERIFY(w->Picture1->isVisible());
    QCOMPARE(w->Text1->text(), QStringLiteral("Cat"));
    InputBox* box = w->text2;
    TypeText(box, "Ca");
    backspace(box);
    QCOMPARE(box->text(), QStringLiteral("C"));
    clickOn(box, 0);
    QVERIFY(caretAtEnd(box));
    backspace(box);
    QCOMPARE(box->text(), QString());
    QCOMPARE(TypePos, qint16(1));
    TypeText(box, "Ca");
    dragOver(box, 1, 0);
    QVERIFY(caretAtEnd(box));
    TypeText(box, "t");
    QCOMPARE(box->text(), QStringLiteral("Cat"));
    QCOMPARE(TypePos, qint16(4));
    QVERIFY(KeyCrossLayer::of(w.get())->crosses().isEmpty());
}

void CaretKeepingTest::internalTestClickAfterBackspace() {
    m_folder->writeFile("Samples/s.txt", "abcd\r\nefgh\r\n");
    const QString sample = m_folder->file("Samples/s.txt");
    const auto chooser = ScopedAnswers(FileChooserAnswers(), [&](const FileQuestion&) { return sample; });
    const auto ready = ScopedAnswers(ReadyPromptAnswers(), [] {});
    const auto result = ScopedAnswers(TestResultAnswers(), [](QWidget*) {});
    MessageRecorder messages;
    frmIntest w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.startTest();
    QVERIFY(w.running());
    InputBox* box = w.Text2[0];
    TypeText(box, "ax");
    backspace(box);
    QCOMPARE(box->text(), QStringLiteral("a"));
    clickOn(box, 0);
    QVERIFY(caretAtEnd(box));
    TypeText(box, "b");
    QCOMPARE(box->text(), QStringLiteral("ab"));
    QCOMPARE(w.counters().typed, qint16(2));
    QCOMPARE(w.counters().correct, qint16(2));
    dragOver(box, 1, 0);
    QVERIFY(caretAtEnd(box));
    TypeText(box, "c");
    QCOMPARE(box->text(), QStringLiteral("abc"));
    QCOMPARE(w.counters().correct, qint16(3));
}

// Free input is an editor: a click may put the caret anywhere. What arrives there takes the
// typing colour, all of it, also when it replaces a selection made by mouse and when it is
// an input method's commit right after a Backspace.
void CaretKeepingTest::freeInputSelectionByMouseThenCommit() {
    frmFreeIn w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.start();
    InputBox* box = w.Text2;
    TypeText(box, "abcd");
    QCOMPARE(box->colorAt(0), kBlack);
    const TestAnswers<QColor, QColor>::Scope colours(ColorChooserAnswers());
    ColorChooserAnswers().setNextAnswer(kRed);
    w.chooseFontColor();

    dragOver(box, 1, 3);
    QCOMPARE(box->selText(), QStringLiteral("bc"));
    CommitText(box, QStringLiteral("中文"));
    QCOMPARE(box->text(), QStringLiteral("a中文d"));
    QCOMPARE(box->colorAt(0), kBlack);
    QCOMPARE(box->colorAt(1), kRed);
    QCOMPARE(box->colorAt(2), kRed);
    QCOMPARE(box->colorAt(3), kBlack);
    QVERIFY(caretAtEnd(box));
    QCOMPARE(w.typedCount(), qint64(CountTypedChars(box->text())));

    backspace(box);
    QCOMPARE(box->text(), QStringLiteral("a中文"));
    clickOn(box, 0);
    QCOMPARE(box->selStart(), 0);
    CommitText(box, QStringLiteral("好"));
    QCOMPARE(box->text(), QStringLiteral("好a中文"));
    QCOMPARE(box->colorAt(0), kRed);
    QVERIFY(caretAtEnd(box));
    QCOMPARE(w.typedCount(), qint64(CountTypedChars(box->text())));
}

QTEST_MAIN(CaretKeepingTest)
#include "tst_caretkeeping.moc"
