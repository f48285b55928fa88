// The shared input box: event order for keys, Backspace, program edits and input-method
// commits; formatting and layout.
#include <QInputMethodEvent>
#include <QtTest>

#include <QScrollBar>

#include "core/inputbox.h"
#include "typing.h"

// Positions in these tests are UTF-16 code unit offsets. CR LF takes two of them, though keys
// treat it as one step.
class InputBoxTest : public QObject {
    Q_OBJECT
private slots:
    void keyEventOrder();
    void swallowedKeyNeverReachesBox();
    void backspaceAndNavigation();
    void charactersOutsideTheBmpAreOneStep();
    void inputMethodCommitRaisesChangeOnly();
    void programEditsRaiseEvents();
    void enterInsertsCrLfOnlyWhenMultiLine();
    void coloursAndRuns();
    void longTextLayoutMatchesFullRelayout();
    void readOnlyIgnoresTyping();
    void oneLineBoxDoesNotBounce();
};

namespace {
// Logs the box's signals as strings in the order they arrive. The connections hold the recorder's
// address, so it must not be copied or moved after attach.
struct Recorder {
    QStringList events;
    void attach(InputBox* box) {
        // Keys are logged in hex and characters in decimal: the A key gives down:41 and press:97.
        QObject::connect(box, &InputBox::KeyDown, [this](KeyStroke& k) { events << QString("down:%1").arg(k.key, 0, 16); });
        QObject::connect(box, &InputBox::KeyPress, [this](KeyStroke& k) { events << QString("press:%1").arg(k.ascii); });
        QObject::connect(box, &InputBox::Change, [this, box] { events << "change:" + box->text(); });
        QObject::connect(box, &InputBox::SelChange, [this, box] { events << QString("sel:%1").arg(box->selStart()); });
    }
};
} // namespace

void InputBoxTest::keyEventOrder() {
    InputBox box;
    box.show();
    Recorder r;
    r.attach(&box);
    QTest::keyClick(&box, Qt::Key_A);
    QCOMPARE(r.events, QStringList({"down:41", "press:97", "change:a", "sel:1"}));
    r.events.clear();
    QTest::keyClick(&box, Qt::Key_Left);  // no character: no KeyPress, no Change
    // Key_Left is 0x01000012, and the hex form drops the leading zero.
    QCOMPARE(r.events, QStringList({"down:1000012", "sel:0"}));
}

void InputBoxTest::swallowedKeyNeverReachesBox() {
    InputBox box;
    Recorder r;
    r.attach(&box);
    // The handler gets the KeyStroke by reference and vetoes the character through it. It is
    // connected after the recorder, so the recorder still logs press:120 for the swallowed x.
    QObject::connect(&box, &InputBox::KeyPress, [](KeyStroke& k) { if (k.ascii == 'x') k.swallowed = true; });
    QTest::keyClicks(&box, "axb");
    QCOMPARE(box.text(), QString("ab"));
    QCOMPARE(r.events.count("press:120"), 1);
    QVERIFY(!r.events.contains("change:ax"));
}

void InputBoxTest::backspaceAndNavigation() {
    InputBox box;
    box.setText("ab\r\ncd");
    box.setSelStart(4);  // after CR LF
    Recorder r;
    r.attach(&box);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.text(), QString("abcd"));  // CR LF goes as one
    QCOMPARE(r.events, QStringList({"down:1000003", "press:8", "change:abcd", "sel:2"}));
    QTest::keyClick(&box, Qt::Key_End);
    QCOMPARE(box.selStart(), 4);
    // The anchor stays at 4 while the caret goes to 3 and then 2, which selects "cd"; Delete then
    // removes the selection rather than the character after the caret.
    QTest::keyClick(&box, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&box, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(box.selText(), QString("cd"));
    QTest::keyClick(&box, Qt::Key_Delete);
    QCOMPARE(box.text(), QString("ab"));
}

namespace {
// A position between the two halves of a surrogate pair.
bool splitsPair(const QString& t, int pos) {
    return pos > 0 && pos < t.size() && t.at(pos - 1).isHighSurrogate() && t.at(pos).isLowSurrogate();
}
// Checks both directions: a high half needs a low one after it, and a low half needs a high one
// before it.
bool hasLoneSurrogate(const QString& t) {
    for (int i = 0; i < t.size(); ++i) {
        if (t.at(i).isHighSurrogate() && !(i + 1 < t.size() && t.at(i + 1).isLowSurrogate()))
            return true;
        if (t.at(i).isLowSurrogate() && !(i > 0 && t.at(i - 1).isHighSurrogate()))
            return true;
    }
    return false;
}
} // namespace

// A character outside the BMP is two code units but one character for every key: Left,
// Right and their Shift selections step over it whole, Backspace and Delete remove it whole.
void InputBoxTest::charactersOutsideTheBmpAreOneStep() {
    const QString wide = QString::fromUcs4(U"\U00020000");  // 𠀀
    // Code units: a 0 | 𠀀 1-2 | 𠀀 3-4 | CR LF 5-6 | 𠀀 7-8 | b 9; length 10.
    const QString text = "a" + wide + wide + "\r\n" + wide + "b";
    InputBox box;
    box.setText(text);
    QList<int> ends;  // both ends of every caret place and selection
    // Start and end are both recorded, since either edge of a selection could land inside a pair.
    connect(&box, &InputBox::SelChange, [&] { ends << box.selStart() << box.selStart() + box.selLength(); });

    auto steps = [&box](Qt::Key key, int count) {
        QList<int> carets;
        for (int i = 0; i < count; ++i) {
            QTest::keyClick(&box, key);
            carets << box.caret();
        }
        return carets;
    };
    box.setSelStart(0);
    // From 0: a leads to 1, the two wide characters to 3 and 5, CR LF to 7, the third wide one to
    // 9 and b to 10. The seventh press finds the end and stays.
    QCOMPARE(steps(Qt::Key_Right, 7), (QList<int>{1, 3, 5, 7, 9, 10, 10}));
    QCOMPARE(steps(Qt::Key_Left, 7), (QList<int>{9, 7, 5, 3, 1, 0, 0}));
    box.setSelStart(1);
    QTest::keyClick(&box, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(box.selText(), wide);
    QTest::keyClick(&box, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(box.selText(), wide + wide);
    QTest::keyClick(&box, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(box.selText(), wide);
    box.setSelStart(9);
    QTest::keyClick(&box, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(box.selText(), wide);
    // Done before the text is changed, because the recorded positions mean something in this text
    // only.
    for (int p : ends)
        QVERIFY2(!splitsPair(text, p), qPrintable(QString("caret or selection at %1").arg(p)));

    auto erase = [&box](Qt::Key key) {
        QStringList texts;
        // The limit of 10 ends the loop if a key removes nothing; six presses are enough for this
        // text. A split pair also ends it, leaving the broken text as the last entry of the list
        // that is compared.
        while (box.length() > 0 && texts.size() < 10) {
            QTest::keyClick(&box, key);
            texts << box.text();
            if (hasLoneSurrogate(box.text()) || splitsPair(box.text(), box.caret()))
                break;
        }
        return texts;
    };
    box.setText(text);
    box.setSelStart(box.length());
    QCOMPARE(erase(Qt::Key_Backspace),
             (QStringList{"a" + wide + wide + "\r\n" + wide, "a" + wide + wide + "\r\n",
                          "a" + wide + wide, "a" + wide, "a", ""}));
    box.setText(text);
    box.setSelStart(0);
    QCOMPARE(erase(Qt::Key_Delete),
             (QStringList{wide + wide + "\r\n" + wide + "b", wide + "\r\n" + wide + "b",
                          "\r\n" + wide + "b", wide + "b", "b", ""}));
}

void InputBoxTest::inputMethodCommitRaisesChangeOnly() {
    InputBox box;
    Recorder r;
    r.attach(&box);
    CommitText(&box, QString("中国"));
    QCOMPARE(r.events, QStringList({"change:中国", "sel:2"}));
    r.events.clear();
    // CJK typed one character at a time as key events.
    QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QString("人"), Qt::NoModifier);
    QCOMPARE(box.text(), QString("中国人"));
    // Looks for the change alone, as this character came as a key event and so raises key signals
    // too.
    QCOMPARE(r.events.count("change:中国人"), 1);
}

void InputBoxTest::programEditsRaiseEvents() {
    InputBox box;
    Recorder r;
    r.attach(&box);
    box.setText("hello");
    // setText raises both events and leaves the caret at 0, even though it was there before;
    // setSelStart to the present position, further down, raises none.
    QCOMPARE(r.events, QStringList({"change:hello", "sel:0"}));
    r.events.clear();
    box.setSelStart(5);
    QCOMPARE(r.events, QStringList({"sel:5"}));
    r.events.clear();
    box.setSelStart(5);  // no move, no event
    QVERIFY(r.events.isEmpty());
    box.select(0, 1);
    box.setSelText("J");
    QCOMPARE(box.text(), QString("Jello"));
    // The replacement leaves the caret behind the new text: J takes the place of h, so the caret
    // ends at 1.
    QCOMPARE(r.events.last(), QString("sel:1"));
    QVERIFY(r.events.contains("change:Jello"));
}

void InputBoxTest::enterInsertsCrLfOnlyWhenMultiLine() {
    InputBox box;
    QTest::keyClicks(&box, "a");
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.text(), QString("a\r\n"));
    // The empty line after the final CR LF counts.
    QCOMPARE(box.lineCount(), 2);
    InputBox line;
    line.setMultiLine(false);
    Recorder r;
    r.attach(&line);
    QTest::keyClick(&line, Qt::Key_Return);
    QCOMPARE(line.text(), QString());
    // A one-line box still reports the key and its character 13, so a window can act on Enter, but
    // the text does not change.
    QCOMPARE(r.events, QStringList({"down:1000004", "press:13"}));
}

void InputBoxTest::coloursAndRuns() {
    InputBox box;
    box.setText("abcd");
    // Start 1 and length 2 colour b and c, which cuts the text into the runs a, bc and d.
    box.setCharColor(1, 2, Qt::red);
    QCOMPARE(box.colorAt(0), QColor(Qt::black));
    QCOMPARE(box.colorAt(2), QColor(Qt::red));
    const auto runs = box.runs();
    QCOMPARE(runs.size(), 3);
    QCOMPARE(runs[1].start, 1);
    QCOMPARE(runs[1].length, 2);
    // The typing colour set with nothing selected applies to what is typed next.
    box.setSelStart(4);
    box.setSelColor(Qt::blue);
    QTest::keyClick(&box, Qt::Key_E);
    QCOMPARE(box.colorAt(4), QColor(Qt::blue));
    // The colour given here wins over the blue typing colour set above.
    box.appendText("f", Qt::red);
    QCOMPARE(box.colorAt(5), QColor(Qt::red));
}

void InputBoxTest::longTextLayoutMatchesFullRelayout() {
    // Incremental layout after many edits equals a fresh layout of the same text.
    InputBox typed;
    // Both boxes need the same size, as the width decides where lines wrap.
    typed.resize(300, 200);
    typed.show();
    QString text;
    for (int i = 0; i < 700; ++i) {
        const QString piece = (i % 7 == 0) ? QString("word ") : QString(QChar(0x4E00 + i % 300));
        typed.setSelStart(typed.length());
        typed.setSelText(piece);
        text += piece;
        // At i = 49, for example, the piece is "word " and Backspace takes its blank. Each piece
        // is made of single code units, so chop(1) on the mirror text removes the same character.
        if (i % 50 == 49) {
            typed.setSelStart(typed.length());
            QTest::keyClick(&typed, Qt::Key_Backspace);
            text.chop(1);
        }
    }
    // An edit in the middle too.
    typed.select(10, 3);
    typed.setSelText("XY");
    text.replace(10, 3, "XY");
    QCOMPARE(typed.text(), text);
    InputBox fresh;
    fresh.resize(300, 200);
    fresh.show();
    fresh.setText(text);
    QCOMPARE(typed.lineCount(), fresh.lineCount());
    // Rectangles are measured from the top of character 0, because the typed box may have scrolled
    // to its caret while the fresh one stands at the start.
    for (int pos : {0, 100, 555, int(text.size()) - 1})
        QCOMPARE(typed.charRect(pos).topLeft() - QPoint(0, typed.charRect(0).top()),
                 fresh.charRect(pos).topLeft() - QPoint(0, fresh.charRect(0).top()));
}

// Characters, editing keys and commits are tried separately, since a commit arrives without a key
// stroke and blocking keys would not stop it.
void InputBoxTest::readOnlyIgnoresTyping() {
    InputBox box;
    box.setText("ref");
    box.setReadOnly(true);
    QTest::keyClicks(&box, "xy");
    QTest::keyClick(&box, Qt::Key_Backspace);
    CommitText(&box, "中");
    QCOMPARE(box.text(), QString("ref"));
}

// A one-line box lower than its line (as in the test windows) keeps one vertical place
// while typing, instead of showing the line's top and bottom by turns.
void InputBoxTest::oneLineBoxDoesNotBounce() {
    InputBox box;
    QFont f;
    f.setPixelSize(14);
    box.setBoxFont(f);
    box.resize(300, 19);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The first character is typed before the signal is connected, so the box may settle on its
    // vertical place without that counting as a move.
    QTest::keyClick(&box, Qt::Key_A);
    QScrollBar* v = box.verticalScrollBar();
    // Without a scroll range the bar could not move at all, and the test would pass without
    // proving anything.
    QVERIFY(v->maximum() > 0);  // the line is taller than the box
    QList<int> moves;
    // Recording each change also catches a bounce that ends where it began, which comparing the
    // value before and after would miss.
    connect(v, &QScrollBar::valueChanged, [&moves](int value) { moves << value; });
    for (const char* key : {"b", "c", "d"})
        TypeText(&box, key);
    QTest::keyClick(&box, Qt::Key_Backspace);
    box.setSelStart(1);
    QCOMPARE(moves, QList<int>());
}

QTEST_MAIN(InputBoxTest)
#include "tst_inputbox.moc"
