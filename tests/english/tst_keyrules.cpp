// The rules of the English drills: key picture names and places, the finger-guide hint,
// stepping through key lessons and word libraries with byte-offset resume positions.
#include <QStringEncoder>
#include <QtTest>

#include "english/keylayout.h"
#include "english/keylesson.h"
#include "english/keypics.h"
#include "english/wordlist.h"
#include "services/picturelib.h"
#include "testenv.h"

namespace {

// The encoder is looked up by name, so the Qt in use must know GB18030. The Chinese characters in
// these tests take 2 bytes here against 3 in UTF-8, which is what makes the byte offsets differ
// between the two encodings.
QByteArray gb18030(const QString& s) {
    QStringEncoder e("GB18030");
    return e.encode(s);
}

// The key places as the drills' keyboard pictures define them, written out independently
// of the program's tables.
QMap<int, QPoint> expectedPlaces() {
    QMap<int, QPoint> m;
    const char* upper = "qwertyuiop";
    const int upperX[] = {95, 133, 171, 209, 247, 285, 323, 362, 400, 438};
    const char* home = "asdfghjkl";
    const int homeX[] = {105, 143, 181, 219, 258, 296, 334, 372, 410};
    const char* lower = "zxcvbnm";
    const int lowerX[] = {123, 161, 199, 237, 276, 314, 352};
    for (int i = 0; i < 10; ++i) m[upper[i] - 'a'] = {upperX[i], 136};
    for (int i = 0; i < 9; ++i) m[home[i] - 'a'] = {homeX[i], 176};
    for (int i = 0; i < 7; ++i) m[lower[i] - 'a'] = {lowerX[i], 216};
    m[26] = {211, 256}; m[27] = {448, 176}; m[28] = {390, 216}; m[29] = {428, 216};
    m[30] = {466, 216}; m[31] = {524, 176}; m[32] = {35, 136}; m[40] = {37, 96};
    // The digits stand 38 pixels apart: 1 at x = 75, 9 at 75 + 38 * 8 = 379. Zero follows at 417
    // but has the number 50, so it is set on its own below.
    for (int d = 1; d <= 9; ++d) m[40 + d] = {75 + 38 * (d - 1), 96};
    m[50] = {417, 96}; m[51] = {455, 96}; m[52] = {493, 96}; m[53] = {531, 96};
    m[54] = {552, 136}; m[55] = {486, 176}; m[56] = {476, 136}; m[57] = {514, 136};
    // Ordered by digit, not by place: entry 0 is the wide-set bottom key and entry 7 the top left
    // one, at (237, 129). Adding 58 to the digit gives the key number.
    const QPoint pad[] = {{237, 249}, {237, 209}, {275, 209}, {313, 209}, {237, 169},
                          {275, 169}, {313, 169}, {237, 129}, {275, 129}, {313, 129}};
    for (int d = 0; d <= 9; ++d) m[58 + d] = pad[d];
    m[68] = {276, 89}; m[69] = {314, 89}; m[70] = {352, 89}; m[71] = {352, 129};
    m[72] = {352, 209}; m[73] = {315, 249};
    return m;
}

const QString kLessonOver = QStringLiteral("课程已结束");
const QString kIllegal = QStringLiteral("单词格式非法");

// Reduces notices to their texts, in order, for the checks where the title doesn't matter.
QStringList texts(const Notices& n) {
    QStringList out;
    for (const Notice& x : n) out << x.text;
    return out;
}

} // namespace

// Checks the rules below the drill windows, without opening one. A function ending in _data fills
// a table and Qt Test runs its partner once per row. The key tests follow a character code to a
// picture name, from there to a place, and then to the pixels of the pictures. The lesson and word
// tests hand their own position and score variables to KeyLesson and WordList, which change them
// in place, and compare them after each step.
class KeyRulesTest : public QObject {
    Q_OBJECT
private slots:
    void keyPicName_data();
    void keyPicName();
    void keyPicPosMatchesTheKeyboardPictures();
    void keyPicPosOfNamesWithoutKey();
    void lessonTitle_data();
    void lessonTitle();
    void pictureLibraryHoldsEveryKeyAtItsSize();
    void backgroundsDrawEveryKeyAtItsPlace();

    void keyLessonSteps();
    void keyLessonResume_data();
    void keyLessonResume();
    void keyLessonBadLines();
    void keyLessonByteOffsets_data();
    void keyLessonByteOffsets();

    void wordRange_data();
    void wordRange();
    void wordListFailures();
    void wordLibraryNames();
};

// Each row gives a character code with its picture name on the main keyboard and on the keypad;
// "unknow" stands for no key. Two characters typed with one key share a name: "?" and "/" are both
// mychar30. A character may have a key on both keyboards, with different numbers: "1" is mychar41
// and mychar59.
void KeyRulesTest::keyPicName_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("pad");
    QTest::newRow("a") << int('a') << "mychar0" << "unknow";
    QTest::newRow("A") << int('A') << "mychar0" << "unknow";
    QTest::newRow("z") << int('z') << "mychar25" << "unknow";
    QTest::newRow("Z") << int('Z') << "mychar25" << "unknow";
    QTest::newRow("m") << int('m') << "mychar12" << "unknow";
    QTest::newRow("space") << 32 << "mychar26" << "unknow";
    QTest::newRow(":") << int(':') << "mychar27" << "unknow";
    QTest::newRow("<") << int('<') << "mychar28" << "unknow";
    QTest::newRow(".") << int('.') << "mychar29" << "mychar73";
    QTest::newRow("?") << int('?') << "mychar30" << "unknow";
    QTest::newRow("/") << int('/') << "mychar30" << "mychar68";
    QTest::newRow("Enter") << 13 << "mychar31" << "mychar72";
    QTest::newRow("Tab") << 9 << "mychar32" << "unknow";
    QTest::newRow("~") << int('~') << "mychar40" << "unknow";
    QTest::newRow("1") << int('1') << "mychar41" << "mychar59";
    QTest::newRow("@") << int('@') << "mychar42" << "unknow";
    QTest::newRow("(") << int('(') << "mychar49" << "unknow";
    QTest::newRow("0") << int('0') << "mychar50" << "mychar58";
    QTest::newRow(")") << int(')') << "mychar50" << "unknow";
    QTest::newRow("_") << int('_') << "mychar51" << "unknow";
    QTest::newRow("-") << int('-') << "mychar51" << "mychar70";
    QTest::newRow("+") << int('+') << "mychar52" << "mychar71";
    // On the main keyboard "*" is typed with the 8 key, hence 48, while the keypad has a key of
    // its own for it.
    QTest::newRow("*") << int('*') << "mychar48" << "mychar69";
    QTest::newRow("9") << int('9') << "mychar49" << "mychar67";
    QTest::newRow("Backspace") << 8 << "mychar53" << "unknow";
    QTest::newRow("|") << int('|') << "mychar54" << "unknow";
    QTest::newRow("double quote") << int('"') << "mychar55" << "unknow";
    QTest::newRow("{") << int('{') << "mychar56" << "unknow";
    QTest::newRow("]") << int(']') << "mychar57" << "unknow";
    QTest::newRow("Chinese") << int(u'中') << "unknow" << "unknow";
    QTest::newRow("Esc") << 27 << "unknow" << "unknow";
    // An accented letter must not be taken for the plain letter it is built on.
    QTest::newRow("A grave") << int(u'À') << "unknow" << "unknow";
    // A code that doesn't fit in 16 bits must give no key either.
    QTest::newRow("out of range") << 0x1F600 << "unknow" << "unknow";
}

void KeyRulesTest::keyPicName() {
    QFETCH(int, code);
    QFETCH(QString, main);
    QFETCH(QString, pad);
    QCOMPARE(KeyPicName(code), main);
    QCOMPARE(PadKeyPicName(code), pad);
    // KeyPicNameFor() has to agree with the two direct functions, so a caller may use whichever
    // suits it.
    QCOMPARE(KeyPicNameFor(KeyboardKind::Main, code), main);
    QCOMPARE(KeyPicNameFor(KeyboardKind::Keypad, code), pad);
}

void KeyRulesTest::keyPicPosMatchesTheKeyboardPictures() {
    const QMap<int, QPoint> places = expectedPlaces();
    // 26 letters, 7 keys from 26 to 32, 18 from 40 to 57 and 16 on the keypad make 67. A number
    // written twice in the table would overwrite an entry and show up here.
    QCOMPARE(places.size(), 67);
    for (auto it = places.cbegin(); it != places.cend(); ++it)
        QCOMPARE(KeyPicPos(QStringLiteral("mychar%1").arg(it.key())), it.value());
}

// The point (0, 0) is the answer for a name that belongs to no key. Besides the unused numbers
// this covers names that are nearly right: "mychar01" must not be read as mychar1, nor "char5" as
// mychar5.
void KeyRulesTest::keyPicPosOfNamesWithoutKey() {
    for (int n = 33; n <= 39; ++n)
        QCOMPARE(KeyPicPos(QStringLiteral("mychar%1").arg(n)), QPoint(0, 0));
    for (const char* name : {"mychar74", "mychar100", "unknow", "", "mychar", "mychar-1", "mychar01", "char5"})
        QCOMPARE(KeyPicPos(QString::fromLatin1(name)), QPoint(0, 0));
}

// The header is read by position: hand, finger, row, lesson. "lf11" gives left hand, index finger,
// middle row and lesson 1. An unknown finger or row is left out, so "bx9z" keeps just the hand and
// the lesson, and the lesson character is copied as it is, even a blank.
void KeyRulesTest::lessonTitle_data() {
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("title");
    QTest::newRow("lf11") << "lf11" << "左手 食指 中档键 课程1";
    QTest::newRow("bx9z") << "bx9z" << "双手 课程z";
    // A header that begins with 1111 gets the fixed keypad title, whatever follows it.
    QTest::newRow("1111abc") << "1111abc" << "数字小键盘的练习";
    QTest::newRow("ra2x") << "ra2x" << "右手 五指 上档键 课程x";
    QTest::newRow("lm3A") << "lm3A" << "左手 中指 下档键 课程A";
    QTest::newRow("rr1 ") << "rr1 " << "右手 无名指 中档键 课程 ";
    QTest::newRow("ll2-") << "ll2-" << "左手 小指 上档键 课程-";
    QTest::newRow("b+3q") << "b+3q" << "双手 附加 下档键 课程q";
    // The hand letter is case-sensitive. An unknown hand leaves its name empty but keeps the blank
    // after it, so the title starts with a space.
    QTest::newRow("upper case hand") << "Lf11" << " 食指 中档键 课程1";
    // One digit away from the keypad header, so it is read by position again: no hand, no finger,
    // the middle row from the third character and lesson 2.
    QTest::newRow("1112") << "1112" << " 中档键 课程2";
    QTest::newRow("short") << "lf" << "左手 食指 课程";
    QTest::newRow("empty") << "" << " 课程";
}

void KeyRulesTest::lessonTitle() {
    QFETCH(QString, header);
    QFETCH(QString, title);
    QCOMPARE(LessonTitle(header), title);
}

void KeyRulesTest::pictureLibraryHoldsEveryKeyAtItsSize() {
    TestProgramFolder folder;
    const QMap<int, QPoint> places = expectedPlaces();
    // Runs past the last key number, 73, and through the gap from 33 to 39, to make sure that no
    // picture exists where there is no key.
    for (int n = 0; n <= 80; ++n) {
        const QPixmap pm = LibraryBitmap(QStringLiteral("mychar%1").arg(n));
        if (!places.contains(n)) {
            QVERIFY2(pm.isNull(), qPrintable(QString::number(n)));
            continue;
        }
        const KeyCap* cap = KeyCapByNumber(n);
        QVERIFY(cap);
        // The lit picture covers the key on the keyboard, so its size must equal the key's
        // rectangle exactly.
        QCOMPARE(pm.size(), cap->rect.size());
        QVERIFY(pm.width() >= 34 && pm.height() >= 34);  // the cross fits on the key
    }
}

// In the background pictures every key is drawn with its outline exactly at its place:
// the pixel column at the key's left and the row at its top are the key's rim, the pixels
// just outside are the keyboard case.
void KeyRulesTest::backgroundsDrawEveryKeyAtItsPlace() {
    TestProgramFolder folder;
    struct Picture { const char* name; const QVector<KeyCap>* keys; };
    const Picture pictures[] = {{"frmEngChar", &MainKeyboardKeys()}, {"frmEngWord", &MainKeyboardKeys()},
                                {"frmEngChar1", &KeypadKeys()}};
    // The main keyboard's key table is checked against two backgrounds, since both the key drill
    // and the word drill lay their lit keys and crosses by it.
    for (const Picture& pic : pictures) {
        const QImage img = FormPicture(QString::fromLatin1(pic.name)).toImage();
        QCOMPARE(img.size(), QSize(631, 369));
        for (const KeyCap& k : *pic.keys) {
            // Keys with a negative number have no "mychar" picture and so no place to look up.
            if (k.number < 0)
                continue;
            const QRect r = k.rect;
            QCOMPARE(r.topLeft(), KeyPicPos(QStringLiteral("mychar%1").arg(k.number)));
            const auto lum = [&img](int x, int y) { return qGray(img.pixel(x, y)); };
            // The edges are sampled at the middle of each side, away from the corners.
            const int midY = r.top() + r.height() / 2, midX = r.left() + r.width() / 2;
            const QString where = QStringLiteral("%1 key %2").arg(QString::fromLatin1(pic.name)).arg(k.number);
            // The rim must be darker than the pixel beside it by more than 25 grey levels. For the
            // A key, whose left edge is 105, column 105 is compared with column 104.
            QVERIFY2(lum(r.left(), midY) + 25 < lum(r.left() - 1, midY), qPrintable(where + " left"));
            QVERIFY2(lum(midX, r.top()) + 25 < lum(midX, r.top() - 1), qPrintable(where + " top"));
            // QRect::right() is the last column inside the rectangle, left + width - 1, so the
            // first pixel outside is one further on.
            QVERIFY2(lum(r.right(), midY) + 25 < lum(r.right() + 1, midY), qPrintable(where + " right"));
        }
    }
}

// ---- key lessons ---------------------------------------------------------------------------

void KeyRulesTest::keyLessonSteps() {
    TestProgramFolder folder(false);
    folder.writeFile("l.txt", "lf11asdf\r\nrf11jkl;\r\nbx9zab\r\n");  // lines at 1, 11, 21
    // KeyLesson works on these two variables themselves. Both must outlive it, and their values
    // after each call are part of its result.
    qint32 resume = 1, score = 300;
    KeyLesson lesson(resume, score, true);
    KeyLine line = lesson.OpenKeyLesson(folder.file("l.txt"), "l.txt");
    QCOMPARE(line.text, QStringLiteral("asdf"));
    QCOMPARE(line.hint, QStringLiteral("左手 食指 中档键 课程1"));
    QVERIFY(line.notices.isEmpty());
    line = lesson.NextKeyLine();
    QCOMPARE(line.text, QStringLiteral("jkl;"));
    QCOMPARE(line.hint, QStringLiteral("右手 食指 中档键 课程1"));
    QCOMPARE(resume, 11);
    // The score grows when a next line is reached: 300, then 400, then 500. Running into the end
    // adds nothing.
    QCOMPARE(score, 400);
    line = lesson.NextKeyLine();
    QCOMPARE(line.text, QStringLiteral("ab"));
    QCOMPARE(line.hint, QStringLiteral("双手 课程z"));
    QCOMPARE(resume, 21);
    line = lesson.NextKeyLine();
    QVERIFY(line.over);
    QVERIFY(line.text.isEmpty());
    QCOMPARE(line.notices, Notices{LessonOverNotice()});
    QCOMPARE(line.notices.first().title, QStringLiteral("系统提示"));
    QCOMPARE(resume, 21);  // the last line stays the one to resume at
    QCOMPARE(score, 500);  // no score for the end

    // Without resuming: from the first line, and the resume position is left alone.
    qint32 stored = 11, score2 = 0;
    KeyLesson fresh(stored, score2, false);
    QCOMPARE(fresh.OpenKeyLesson(folder.file("l.txt"), "l.txt").text, QStringLiteral("asdf"));
    QCOMPARE(fresh.NextKeyLine().text, QStringLiteral("jkl;"));
    QCOMPARE(stored, 11);
    QCOMPARE(score2, 100);
}

// The file is 28 bytes long and its lines start at 1, 11 and 21. A stored position has to lie
// within a line; anything else falls back to the first line with one notice, and the position
// becomes 1.
void KeyRulesTest::keyLessonResume_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("resumeAfter");
    QTest::addColumn<bool>("told");
    QTest::newRow("second line") << 11 << "jkl;" << 11 << false;
    QTest::newRow("last line") << 21 << "ab" << 21 << false;
    QTest::newRow("at the end") << 29 << "asdf" << 1 << true;
    // Byte 28 is the line feed that ends the last line: still inside the file, but no line begins
    // after it.
    QTest::newRow("in the trailing line ends") << 28 << "asdf" << 1 << true;
    QTest::newRow("far past the end") << 5000 << "asdf" << 1 << true;
    QTest::newRow("zero") << 0 << "asdf" << 1 << true;
    QTest::newRow("negative") << -7 << "asdf" << 1 << true;
}

void KeyRulesTest::keyLessonResume() {
    QFETCH(int, stored);
    QFETCH(QString, first);
    QFETCH(int, resumeAfter);
    QFETCH(bool, told);
    TestProgramFolder folder(false);
    folder.writeFile("l.txt", "lf11asdf\r\nrf11jkl;\r\nbx9zab\r\n");  // 28 bytes
    qint32 resume = stored, score = 0;
    KeyLesson lesson(resume, score, true);
    // The second argument is the name used in notices, so it need not match the path that is read.
    const KeyLine line = lesson.OpenKeyLesson(folder.file("l.txt"), "english/character/0.txt");
    QCOMPARE(line.text, first);
    QCOMPARE(resume, resumeAfter);
    QCOMPARE(line.notices.size(), told ? 1 : 0);
    if (told)
        QVERIFY(line.notices.first().text.contains(QStringLiteral("从第一行开始")));
}

void KeyRulesTest::keyLessonBadLines() {
    TestProgramFolder folder(false);
    qint32 resume = 1, score = 0;
    // A short first line: told, no text; the next line follows.
    folder.writeFile("a.txt", "lf1\r\nrf11jk\r\nrf1\r\nrf11zz\r\n");
    KeyLesson a(resume, score, true);
    KeyLine line = a.OpenKeyLesson(folder.file("a.txt"), "a.txt");
    QCOMPARE(texts(line.notices), QStringList{kIllegal});
    QCOMPARE(line.notices.first().title, QStringLiteral("错误提示"));
    QVERIFY(line.text.isEmpty() && line.hint.isEmpty() && !line.over);
    QCOMPARE(a.NextKeyLine().text, QStringLiteral("jk"));
    // A short later line ends the lesson with both messages.
    line = a.NextKeyLine();
    QVERIFY(line.over);
    QCOMPARE(texts(line.notices), (QStringList{kIllegal, kLessonOver}));

    // Missing file: told once; no line and nothing to move on to.
    KeyLesson missing(resume, score, true);
    line = missing.OpenKeyLesson(folder.file("none.txt"), "english/character/0.txt");
    QVERIFY(!missing.hasFile());
    QCOMPARE(line.notices.size(), 1);
    QVERIFY(line.notices.first().text.contains(QStringLiteral("english/character/0.txt")));
    // With no file the lesson is not over either: the caller gets an empty line that asks for
    // nothing, so Enter has no effect.
    line = missing.NextKeyLine();
    QVERIFY(line.text.isEmpty() && !line.over && line.notices.isEmpty());

    // A file without lines: told; Enter then ends the lesson.
    folder.writeFile("empty.txt", "\r\n");
    KeyLesson empty(resume, score, true);
    line = empty.OpenKeyLesson(folder.file("empty.txt"), "empty.txt");
    QCOMPARE(line.notices.size(), 1);
    QVERIFY(line.text.isEmpty());
    QCOMPARE(texts(empty.NextKeyLine().notices), QStringList{kLessonOver});
}

// The same first line in several encodings and line endings, each with the offset at which
// "rf11xy" must be found. In UTF-8 it is 4 for the header, 6 for two Chinese characters, 2 for
// "ab" and 2 for the line end, so the next line starts at 15; in GB18030 the characters take 4 and
// it starts at 13.
void KeyRulesTest::keyLessonByteOffsets_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("second");  // byte offset of the second line
    const QString chinese = QStringLiteral("lf11中文ab");
    QTest::newRow("UTF-8") << (chinese.toUtf8() + "\r\nrf11xy\r\n") << 4 + 6 + 2 + 2 + 1;
    QTest::newRow("GB18030") << (gb18030(chinese) + "\r\nrf11xy\r\n") << 4 + 4 + 2 + 2 + 1;
    // The three bytes of the byte order mark count as part of the file: 3 + 14 + 1 = 18.
    QTest::newRow("UTF-8 with BOM") << ("\xEF\xBB\xBF" + chinese.toUtf8() + "\r\nrf11xy\r\n") << 3 + 14 + 1;
    QTest::newRow("LF endings") << (chinese.toUtf8() + "\nrf11xy\n") << 4 + 6 + 2 + 1 + 1;
    QTest::newRow("CR endings") << (chinese.toUtf8() + "\rrf11xy\r") << 4 + 6 + 2 + 1 + 1;
}

void KeyRulesTest::keyLessonByteOffsets() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, second);
    TestProgramFolder folder(false);
    folder.writeFile("l.txt", bytes);
    qint32 resume = 1, score = 0;
    KeyLesson lesson(resume, score, true);
    // No key types the first line's Chinese text: it is passed over, and the line shown is
    // stored by its offset in the file's own bytes.
    QCOMPARE(lesson.OpenKeyLesson(folder.file("l.txt"), "l.txt").text, QStringLiteral("xy"));
    QCOMPARE(resume, second);
    // Reopened at the stored position, the same line comes back.
    qint32 again = resume;
    KeyLesson reopened(again, score, true);
    QCOMPARE(reopened.OpenKeyLesson(folder.file("l.txt"), "l.txt").text, QStringLiteral("xy"));
    QVERIFY(reopened.NextKeyLine().over);
}

// ---- word libraries ------------------------------------------------------------------------

namespace {
// Lines and their byte offsets.
const QByteArray kLibrary = QStringLiteral(
    "1st#第一\r\n"       // 1   (1st#: 4 + 6 + 2 = 12)
    "#无词\r\n"          // 13  (1 + 6 + 2 = 9)
    "apple#苹果\r\n"     // 22  (6 + 6 + 2 = 14)
    "Cat#猫\r\n"         // 36  (4 + 3 + 2 = 9)
    "cow#奶牛#母牛\r\n"  // 45  (4 + 6 + 1 + 6 + 2 = 19)
    "dog#狗\r\n"         // 64  (4 + 3 + 2 = 9)
    "egg#蛋\r\n"         // 73
    "[x#括号\r\n").toUtf8();  // 82
} // namespace

// In each row "stored" is the position before opening, and "curWordAfter" the position once the
// practice is over. Without resuming, the position moves just for the skip to the start of the
// range; with resuming, it follows each step and ends on the line that closed the practice.
void KeyRulesTest::wordRange_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("continueLast");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QStringList>("words");  // "word=meaning", in order, until the end
    QTest::addColumn<int>("curWordAfter");
    QTest::addColumn<int>("counted");
    // "1st" and the line without a word come before A and are skipped, which leaves the position
    // at 22. "[" follows "Z" in ASCII, so the line "[x" lies past the range and ends it after
    // "egg".
    QTest::newRow("A to Z from the top")
        << "A" << "Z" << false << 64
        << QStringList{"apple=苹果", "Cat=猫", "cow=奶牛#母牛", "dog=狗", "egg=蛋"} << 22 << 5;
    QTest::newRow("C to D") << "C" << "D" << false << 1
                            << QStringList{"Cat=猫", "cow=奶牛#母牛", "dog=狗"} << 36 << 3;
    // Opens on "dog" at 64; the next line, "egg" at 73, is past D and ends the practice after one
    // counted word.
    QTest::newRow("resume inside the range") << "C" << "D" << true << 64 << QStringList{"dog=狗"} << 73 << 1;
    QTest::newRow("resume before the range") << "C" << "D" << true << 22
                                             << QStringList{"Cat=猫", "cow=奶牛#母牛", "dog=狗"} << 73 << 3;
    // The stored line is already past D, so the practice starts again at the first word of the
    // range instead of ending at once.
    QTest::newRow("resume after the range") << "C" << "D" << true << 73
                                            << QStringList{"Cat=猫", "cow=奶牛#母牛", "dog=狗"} << 73 << 3;
    QTest::newRow("only the first letter counts") << "Cx" << "Cy" << false << 1
                                                  << QStringList{"Cat=猫", "cow=奶牛#母牛"} << 36 << 2;
    QTest::newRow("resume on the last in-range word") << "A" << "E" << true << 73 << QStringList{"egg=蛋"} << 82 << 1;
}

void KeyRulesTest::wordRange() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, continueLast);
    QFETCH(int, stored);
    QFETCH(QStringList, words);
    QFETCH(int, curWordAfter);
    QFETCH(int, counted);
    TestProgramFolder folder(false);
    folder.writeFile("w.txt", kLibrary);
    qint32 curWord = stored, wordNums = 0;
    WordList list(curWord, wordNums);
    WordItem item = list.OpenWordList(folder.file("w.txt"), "w.txt", start, end, continueLast);
    QStringList seen;
    // An empty word marks the end here. Each word on the way must come without notices; what
    // closed the practice is checked after the loop.
    while (!item.word.isEmpty()) {
        QVERIFY(item.notices.isEmpty());
        seen << item.word + "=" + item.meaning;
        item = list.NextWord();
    }
    QCOMPARE(seen, words);
    QVERIFY(item.over);
    QCOMPARE(texts(item.notices), QStringList{kLessonOver});
    QCOMPARE(curWord, curWordAfter);  // the range skip moves it even without resuming
    QCOMPARE(wordNums, counted);
}

void KeyRulesTest::wordListFailures() {
    TestProgramFolder folder(false);
    qint32 curWord = 1, wordNums = 7;

    // A line without "#" where the practice starts: told; Enter moves on.
    folder.writeFile("nohash.txt", "cat\r\ncow#牛\r\nfig#无花果\r\n");
    WordList a(curWord, wordNums);
    WordItem item = a.OpenWordList(folder.file("nohash.txt"), "x", "C", "D", false);
    QCOMPARE(texts(item.notices), QStringList{kIllegal});
    QCOMPARE(item.notices.first().title, QStringLiteral("错误提示"));
    QVERIFY(item.word.isEmpty() && !item.over);
    item = a.NextWord();
    QCOMPARE(item.word, QStringLiteral("cow"));
    item = a.NextWord();  // fig is after D
    QVERIFY(item.over);
    QCOMPARE(texts(item.notices), QStringList{kLessonOver});
    // 7 plus one for each step that found a further line. The step onto "fig" counts too, though
    // that line is out of range and ends the practice.
    QCOMPARE(wordNums, 9);

    // A line without a word ends the practice at once, without a message; a line without
    // "#" later on ends it with "课程已结束".
    folder.writeFile("gaps.txt", "ant#蚁\r\n#空\r\n");
    WordList b(curWord, wordNums);
    QCOMPARE(b.OpenWordList(folder.file("gaps.txt"), "x", "A", "Z", false).word, QStringLiteral("ant"));
    item = b.NextWord();
    // The flag "over" tells this silent end apart from a line that merely has no word to show, as
    // with "cat" above.
    QVERIFY(item.over && item.word.isEmpty() && item.notices.isEmpty());
    folder.writeFile("bad.txt", "ant#蚁\r\nbee\r\n");
    WordList c(curWord, wordNums);
    c.OpenWordList(folder.file("bad.txt"), "x", "A", "Z", false);
    QCOMPARE(texts(c.NextWord().notices), QStringList{kLessonOver});

    // The last line: nothing more is counted.
    folder.writeFile("one.txt", "ant#蚁\r\n");
    wordNums = 0;
    WordList d(curWord, wordNums);
    d.OpenWordList(folder.file("one.txt"), "x", "A", "Z", false);
    // "ant" is the last line of its file, so there is no line to step onto and the count stays 0;
    // compare "fig", which was there to be reached.
    QVERIFY(d.NextWord().over);
    QCOMPARE(wordNums, 0);

    // No library: told, no word, nothing to move on to.
    WordList e(curWord, wordNums);
    item = e.OpenWordList(folder.file("none.txt"), "english/word/3.txt", "A", "Z", true);
    QVERIFY(item.word.isEmpty() && !e.hasFile());
    QVERIFY(item.notices.first().text.contains(QStringLiteral("english/word/3.txt")));
    QVERIFY(e.NextWord().notices.isEmpty());

    // A range no line reaches: told, and the stored position is kept.
    folder.writeFile("w.txt", kLibrary);
    // A value that neither opening below may change: one range lies above every lettered word of
    // its library, the other above the whole of its file, so the search runs out at the end.
    curWord = 36;
    WordList f(curWord, wordNums);
    item = f.OpenWordList(folder.file("w.txt"), "w.txt", "X", "Z", true);
    QVERIFY(item.word.isEmpty());
    QCOMPARE(item.notices.size(), 1);
    QVERIFY(item.notices.first().text.contains(QStringLiteral("从X到Z")));
    QCOMPARE(curWord, 36);
    QVERIFY(f.NextWord().over);
    folder.writeFile("low.txt", "ant#蚁\r\nbee#蜂\r\n");
    WordList g(curWord, wordNums);
    item = g.OpenWordList(folder.file("low.txt"), "low.txt", "C", "D", false);
    QVERIFY(item.word.isEmpty());
    QCOMPARE(item.notices.size(), 1);
    QCOMPARE(curWord, 36);

    // A resume position outside the file: told, no word; the position to store starts the
    // next practice at the top of the range.
    for (qint32 outside : {qint32(kLibrary.size() + 1), qint32(99999), qint32(0)}) {
        curWord = outside;
        WordList h(curWord, wordNums);
        item = h.OpenWordList(folder.file("w.txt"), "w.txt", "A", "Z", true);
        QVERIFY(item.word.isEmpty());
        QCOMPARE(item.notices.size(), 1);
        QCOMPARE(curWord, 1);
        QVERIFY(h.NextWord().over);
    }

    // A library from a Chinese Windows system (GB18030): meanings read, offsets in bytes.
    folder.writeFile("gb.txt", gb18030(QStringLiteral("cat#猫咪\r\ncow#奶牛\r\n")));
    curWord = 1;
    wordNums = 0;
    WordList gb(curWord, wordNums);
    item = gb.OpenWordList(folder.file("gb.txt"), "gb.txt", "A", "Z", true);
    QCOMPARE(item.meaning, QStringLiteral("猫咪"));
    QCOMPARE(gb.NextWord().meaning, QStringLiteral("奶牛"));
    // "cat#" is 4 bytes, its two Chinese characters 4 and the line end 2, so "cow" starts at 11.
    // Counted in UTF-8 it would be 13, which is not where the line begins in this file.
    QCOMPARE(curWord, 4 + 4 + 2 + 1);
}

// The digit before ".txt" picks the name, from 0 to 7. A number past the last library or a name
// without the extension gives an empty string, not a neighbouring title.
void KeyRulesTest::wordLibraryNames() {
    const QStringList names{"新版小学英语", "新版初中英语", "新版高中英语", "大学英语1~4级常用词汇",
                            "大学英语5~6级常用词汇", "GRE词汇进阶", "编GMAT词汇", "托福600分单词"};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(WordLibraryName(QStringLiteral("%1.txt").arg(i)), names[i]);
    QCOMPARE(WordLibraryName("8.txt"), QString());
    QCOMPARE(WordLibraryName("0"), QString());
}

// The pixmaps used above need a running GUI application, which this macro sets up before the tests
// start.
QTEST_MAIN(KeyRulesTest)
#include "tst_keyrules.moc"
