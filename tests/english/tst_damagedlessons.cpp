// The English drills' readers given special and damaged files: the key-drill course, the
// word library, and the line reader under both, with lines no key can type.
#include <QtTest>

#include "core/textfile.h"
#include "damagedfiles.h"
#include "english/keylesson.h"
#include "english/lessonfile.h"
#include "english/wordlist.h"
#include "testenv.h"

// Gives the English drills' readers damaged files and checks what the user is told and which lines
// are still shown. Opening returns the first item together with its notices, and later calls
// return one item each until over is set. KeyLesson works on the caller's resume variable and
// keeps it at the line on show, so a test can reopen a file by giving a stored position to a new
// KeyLesson.
class DamagedLessonsTest : public QObject {
    Q_OBJECT
private slots:
    void keyLessonOfEveryDamage();
    void wordListOfEveryDamage();
    void untypableKeyLines_data();
    void untypableKeyLines();
    void utf16PositionsResume();
};

namespace {
// Gives one line for each notice, as title:text. Without notices the result is empty, so a check
// that some words are absent also passes when nothing was told.
QString allTexts(const Notices& notices) {
    QStringList out;
    for (const Notice& n : notices)
        out << n.title + u':' + n.text;
    return out.join(u'\n');
}
} // namespace

void DamagedLessonsTest::keyLessonOfEveryDamage() {
    // The first four characters of a line are its header and are not drilled: lf11asdf is shown as
    // asdf.
    const QStringList lines = {QStringLiteral("lf11asdf"), QStringLiteral("rf11jkl; second"),
                               QStringLiteral("lf21qwer")};
    for (const DamagedCase& c : kDamagedCases) {
        TestProgramFolder folder(false);
        const QString path = folder.file(QStringLiteral("english/character/0.txt"));
        MakeDamagedFile(path, c.damage, lines, kMaxLessonBytes);
        qint32 resume = 1, score = 0;
        KeyLesson lesson(resume, score, true);
        KeyLine first;
        // Opening a FIFO that has no writer can block for good, so the call runs under a guard and
        // hands its result out through first.
        FailIfHangs(QString::fromUtf8(c.name),
                    [&] { first = lesson.OpenKeyLesson(path, QStringLiteral("english/character/0.txt")); });
        const QString told = allTexts(first.notices);
        QVERIFY2(!told.contains(QStringLiteral("找不到")), qPrintable(told));
        // There is no default case, so a new Damage value gets no check beyond the one above until
        // it is given a case here.
        switch (c.damage) {
        case Damage::Fifo:
        case Damage::Folder:
        case Damage::Binary:
        case Damage::OverCap: {
            const char* says = c.damage == Damage::Binary    ? "错误提示:键位练习的课程文件“english/character/0.txt”不是文本文件"
                               : c.damage == Damage::OverCap ? "错误提示:键位练习的课程文件“english/character/0.txt”太大"
                                                             : "错误提示:键位练习的课程文件“english/character/0.txt”的位置上是一个文件夹或特殊文件";
            QVERIFY2(told.startsWith(QString::fromUtf8(says)), qPrintable(told));
            QCOMPARE(first.notices.size(), 1);
            QVERIFY(first.text.isEmpty() && !lesson.hasFile());
            // The refusal is told once; asking for another line does not repeat it.
            QVERIFY(lesson.NextKeyLine().notices.isEmpty());
            break;
        }
        case Damage::Empty:
            QVERIFY2(told.contains(QStringLiteral("没有练习内容")), qPrintable(told));
            QVERIFY(lesson.NextKeyLine().over);
            break;
        case Damage::Utf8BadByte:
        case Damage::GbBadByte:
        case Damage::Utf16LE:
        case Damage::Utf16BE: {
            const bool bad = c.damage == Damage::Utf8BadByte || c.damage == Damage::GbBadByte;
            // The damaged line is passed over, and the user is told once; the others read.
            QCOMPARE(first.notices.size(), bad ? 1 : 0);
            // The notice comes with the first line although the damage is in the second, so the
            // whole file is looked through on opening.
            if (bad)
                QVERIFY2(told.contains(QStringLiteral("有 1 行含有键盘不能输入的字符")), qPrintable(told));
            QCOMPARE(first.text, QStringLiteral("asdf"));
            KeyLine next = lesson.NextKeyLine();
            QVERIFY(next.notices.isEmpty());
            QCOMPARE(next.text, bad ? QStringLiteral("qwer") : QStringLiteral("jkl; second"));
            if (!bad)
                QCOMPARE(lesson.NextKeyLine().text, QStringLiteral("qwer"));
            QVERIFY(lesson.NextKeyLine().over);
            // The final score is 100 times one less than the lines shown: (3 - 1) * 100 = 200, or
            // 100 when the damaged line is passed over.
            QCOMPARE(score, bad ? 100 : 200);
            break;
        }
        }
    }
}

void DamagedLessonsTest::wordListOfEveryDamage() {
    const QStringList lines = {QStringLiteral("apple#苹果"), QStringLiteral("banana#香蕉"),
                               QStringLiteral("cherry#樱桃")};
    for (const DamagedCase& c : kDamagedCases) {
        TestProgramFolder folder(false);
        const QString path = folder.file(QStringLiteral("english/word/3.txt"));
        MakeDamagedFile(path, c.damage, lines, kMaxLessonBytes);
        qint32 curWord = 1, wordNums = 0;
        WordList list(curWord, wordNums);
        WordItem first;
        FailIfHangs(QString::fromUtf8(c.name), [&] {
            first = list.OpenWordList(path, QStringLiteral("english/word/3.txt"), QStringLiteral("A"),
                                      QStringLiteral("Z"), true);
        });
        const QString told = allTexts(first.notices);
        // What is wrong is the file, never the letter range, and the file is there.
        QVERIFY2(!told.contains(QStringLiteral("首字母")), qPrintable(told));
        QVERIFY2(!told.contains(QStringLiteral("找不到")), qPrintable(told));
        // Stays null where the file can still be read, as with stray bytes and UTF-16. Once set,
        // the file must be refused with this text.
        const char* says = nullptr;
        switch (c.damage) {
        case Damage::Fifo:
        case Damage::Folder:
            says = "的位置上是一个文件夹或特殊文件";
            break;
        case Damage::Empty:
            says = "是空的";
            break;
        case Damage::Binary:
            says = "不是文本文件";
            break;
        case Damage::OverCap:
            says = "太大（超过 4 MB）";
            break;
        default:
            break;
        }
        if (says) {
            QVERIFY2(told.startsWith(QStringLiteral("错误提示:单词库文件“english/word/3.txt”") + QString::fromUtf8(says)),
                     qPrintable(told));
            QVERIFY(first.word.isEmpty() && !list.hasFile());
            QVERIFY(list.NextWord().notices.isEmpty());
            continue;
        }
        // One stray byte spoils its own word only; UTF-16 reads whole.
        const bool bad = c.damage == Damage::Utf8BadByte || c.damage == Damage::GbBadByte;
        QVERIFY2(first.notices.isEmpty(), qPrintable(told));
        QCOMPARE(first.word + u'#' + first.meaning, lines[0]);
        const WordItem second = list.NextWord();
        // Unlike a key line, a word with a stray byte is still offered, and without a notice. Only
        // its start is compared, as the damage comes later in the line.
        if (bad)
            QVERIFY2(second.word.startsWith(QStringLiteral("ban")), qPrintable(second.word));
        else
            QCOMPARE(second.word + u'#' + second.meaning, lines[1]);
        const WordItem third = list.NextWord();
        QCOMPARE(third.word + u'#' + third.meaning, lines[2]);
        QVERIFY(list.NextWord().over);
    }

    // A text that is no library at all.
    TestProgramFolder folder(false);
    // Neither line holds a #, so there is no word to offer, and the list is refused instead of
    // staying open with nothing in it.
    folder.writeFile("english/word/3.txt", "Dear John,\r\nsee you soon.\r\n");
    qint32 curWord = 1, wordNums = 0;
    WordList list(curWord, wordNums);
    const WordItem item = list.OpenWordList(folder.file("english/word/3.txt"), "3.txt", "A", "Z", false);
    QCOMPARE(item.notices.size(), 1);
    QVERIFY2(item.notices.first().text.contains(QStringLiteral("没有“单词#解释”格式的行")),
             qPrintable(item.notices.first().text));
    QVERIFY(!list.hasFile());
}

void DamagedLessonsTest::untypableKeyLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("shown");  // the lines shown, in order, from the top
    QTest::addColumn<int>("skipped");        // the count the user is told of
    // The length is given because QByteArray would otherwise stop at the NUL: 8 + 9 + 8 = 25
    // bytes.
    QTest::newRow("NUL") << QByteArray("lf11ab\r\nrf11x\0y\r\nlf11cd\r\n", 25) << QStringList{"ab", "cd"} << 1;
    QTest::newRow("control") << QByteArray("lf11a\x01" "zzzzzzzzzzzzzzzzzzzz\r\nlf11cd\r\n") << QStringList{"cd"} << 1;
    QTest::newRow("tab") << QByteArray("lf11ab\r\nlf11c\td\r\n") << QStringList{"ab"} << 1;
    QTest::newRow("Chinese") << QStringLiteral("lf11中文\r\nlf11ab\r\nlf11é\r\nlf11cd\r\n").toUtf8()
                             << QStringList{"ab", "cd"} << 2;
    // Only the text after the four header characters has to be typable, so this line is shown and
    // not counted.
    QTest::newRow("header only is not untypable") << QByteArray("中文11ab\r\n") << QStringList{"ab"} << 0;
}

void DamagedLessonsTest::untypableKeyLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, shown);
    QFETCH(int, skipped);
    TestProgramFolder folder(false);
    folder.writeFile("l.txt", bytes);
    qint32 resume = 1, score = 0;
    KeyLesson lesson(resume, score, true);
    KeyLine line = lesson.OpenKeyLesson(folder.file("l.txt"), "l.txt");
    QCOMPARE(line.notices.size(), skipped > 0 ? 1 : 0);
    if (skipped > 0)
        QVERIFY(line.notices.first().text.contains(QStringLiteral("有 %1 行").arg(skipped)));
    QStringList seen;
    QList<qint32> positions;
    while (!line.over) {
        seen << line.text;
        // Taken while the line is on show, before the next call moves resume on.
        positions << resume;
        line = lesson.NextKeyLine();
    }
    // Must pass before the loop below: it makes positions and shown equally long, which keeps
    // shown[i] in range.
    QCOMPARE(seen, shown);
    // Every stored position resumes onto the line that was on show, never a skipped one.
    for (int i = 0; i < positions.size(); ++i) {
        qint32 at = positions[i];
        KeyLesson again(at, score, true);
        QCOMPARE(again.OpenKeyLesson(folder.file("l.txt"), "l.txt").text, shown[i]);
    }
    // A position stored on an untypable line (by an older version) moves on past it.
    if (bytes.startsWith("lf11ab\r\n") && skipped > 0) {
        // Positions count bytes from 1. The first line takes 8 with its line end, so the second
        // starts at 9.
        qint32 at = 9;
        KeyLesson older(at, score, true);
        const KeyLine l = older.OpenKeyLesson(folder.file("l.txt"), "l.txt");
        // Two rows get here. In NUL a third line follows, so cd is shown; in tab nothing typable
        // follows, so the drill goes back to ab.
        QCOMPARE(l.text, shown.value(1, shown.first()));
        QVERIFY(at != 9);
    }
}

void DamagedLessonsTest::utf16PositionsResume() {
    // Nothing typable at all: refused with a message, not an empty drill.
    TestProgramFolder folder(false);
    folder.writeFile("none.txt", QStringLiteral("lf11中文的练习\r\nrf11abc\x01" "xyzxyzxyzxyzxyzxyzxyzxyz\r\n").toUtf8());
    qint32 resume = 1, score = 0;
    KeyLesson none(resume, score, false);
    const KeyLine refused = none.OpenKeyLesson(folder.file("none.txt"), "none.txt");
    QCOMPARE(refused.notices.size(), 1);
    QVERIFY(refused.notices.first().text.contains(QStringLiteral("没有能用键盘输入的练习内容")));
    QVERIFY(!none.hasFile());

    // UTF-16: positions are byte offsets at the start of a character, and resume there.
    MakeDamagedFile(folder.file("u.txt"), Damage::Utf16LE,
                    {QStringLiteral("lf11ab"), QStringLiteral("rf11cd"), QStringLiteral("lf21ef")});
    LessonFile file;
    QVERIFY(file.open(folder.file("u.txt")));
    QVERIFY(file.isUtf16());
    QCOMPARE(file.readLine(), QStringLiteral("lf11ab"));
    // 2 bytes of byte order mark, 8 characters of 2 bytes (lf11ab and the line end), and 1 because
    // positions count from 1: the second line starts at 19.
    QCOMPARE(file.position(), 2 + 16 + 1);
    // Characters start at odd positions in this file, so 20 is the second byte of one. A refused
    // seek leaves the position alone, and the next read still gives the second line whole.
    QVERIFY(!file.seek(2 + 16 + 2));  // inside a character
    QCOMPARE(file.position(), 2 + 16 + 1);
    QCOMPARE(file.readLine(), QStringLiteral("rf11cd"));
    QCOMPARE(file.readLine(), QStringLiteral("lf21ef"));
    QVERIFY(file.atEnd());
    resume = 1;
    KeyLesson lesson(resume, score, true);
    QCOMPARE(lesson.OpenKeyLesson(folder.file("u.txt"), "u.txt").text, QStringLiteral("ab"));
    QCOMPARE(lesson.NextKeyLine().text, QStringLiteral("cd"));
    // The stored position is the start of the line on show, not of the one after it, so reopening
    // shows cd again.
    QCOMPARE(resume, 2 + 16 + 1);
    qint32 again = resume;
    KeyLesson reopened(again, score, true);
    QCOMPARE(reopened.OpenKeyLesson(folder.file("u.txt"), "u.txt").text, QStringLiteral("cd"));
    // A position inside a character (from another file) is told and starts at the top.
    qint32 odd = 4;
    KeyLesson inside(odd, score, true);
    const KeyLine l = inside.OpenKeyLesson(folder.file("u.txt"), "u.txt");
    QCOMPARE(l.text, QStringLiteral("ab"));
    QVERIFY(l.notices.first().text.contains(QStringLiteral("从第一行开始")));
}

// Runs the private slots as tests, with each _data slot supplying the rows for its namesake. The
// moc include has to follow because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(DamagedLessonsTest)
#include "tst_damagedlessons.moc"
