// The shipped English content: article lessons, the two key-drill courses and the eight word
// libraries exist in the program folder, read through the program's text decoder, end their
// lines with CR LF, and keep the sizes and formats their windows rely on.
#include <QtTest>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include "core/textfile.h"

namespace {

const int kMaxArticleLine = 60;  // the widest line the English article window shows unwrapped

QString programFile(const QString& relative) {
    return QStringLiteral(JIANTU_PROGRAM_DIR "/") + relative;
}

// Reads a shipped text file: it must exist, be valid UTF-8, decode through the program's reader
// to the same text, and end every line (the last one too) with CR LF. Returns its lines.
QStringList readShippedLines(const QString& relative) {
    const QString path = programFile(relative);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QTest::qFail(qPrintable(relative + " is missing"), __FILE__, __LINE__);
        return {};
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString strict = utf8.decode(bytes);
    if (utf8.hasError()) {
        QTest::qFail(qPrintable(relative + " is not valid UTF-8"), __FILE__, __LINE__);
        return {};
    }
    QString text;
    if (!ReadTextFile(path, &text, false) || text != strict) {
        QTest::qFail(qPrintable(relative + " does not read back through the program's decoder"),
                     __FILE__, __LINE__);
        return {};
    }
    if (text.isEmpty() || !text.endsWith(QLatin1String("\r\n"))) {
        QTest::qFail(qPrintable(relative + " is empty or its last line has no CR LF"), __FILE__,
                     __LINE__);
        return {};
    }
    QString withoutCrLf = text;
    withoutCrLf.remove(QLatin1String("\r\n"));
    if (withoutCrLf.contains(QLatin1Char('\r')) || withoutCrLf.contains(QLatin1Char('\n'))) {
        QTest::qFail(qPrintable(relative + " has a line end other than CR LF"), __FILE__, __LINE__);
        return {};
    }
    QStringList lines = text.split(QLatin1String("\r\n"));
    lines.removeLast();  // after the final CR LF
    return lines;
}

bool isPrintableAscii(const QString& s) {
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return true;
}

} // namespace

class EnglishContentTest : public QObject {
    Q_OBJECT
private slots:
    void articleLesson_data();
    void articleLesson();
    void lessonsGrowWithinEachType();
    void mainKeyboardCourse();
    void keypadCourse();
    void wordLibrary_data();
    void wordLibrary();
};

void EnglishContentTest::articleLesson_data() {
    QTest::addColumn<QString>("file");
    for (int type = 0; type <= 5; ++type)
        for (int lesson = 1; lesson <= 30; ++lesson) {
            const QString file = QStringLiteral("english/article/%1/%2.txt").arg(type).arg(lesson);
            QTest::newRow(qPrintable(file)) << file;
        }
}

// 8 to 30 lines, none empty, none wider than the window, plain ASCII with no blank at either end
// (a trailing blank would be an invisible character the user must type before Enter).
void EnglishContentTest::articleLesson() {
    QFETCH(QString, file);
    const QStringList lines = readShippedLines(file);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(lines.size() >= 8 && lines.size() <= 30,
             qPrintable(QStringLiteral("%1 lines").arg(lines.size())));
    for (const QString& line : lines) {
        QVERIFY2(!line.isEmpty(), "empty line");
        QVERIFY2(line.size() <= kMaxArticleLine, qPrintable("too wide: " + line));
        QVERIFY2(isPrintableAscii(line), qPrintable("not plain ASCII: " + line));
        QVERIFY2(line == line.trimmed(), qPrintable("blank at a line end: [" + line + "]"));
    }
}

// Lesson 30 of a type is clearly longer than lesson 1, and the last ten lessons are on average
// longer than the first ten.
void EnglishContentTest::lessonsGrowWithinEachType() {
    for (int type = 0; type <= 5; ++type) {
        QVector<int> sizes;
        for (int lesson = 1; lesson <= 30; ++lesson) {
            const QStringList lines =
                readShippedLines(QStringLiteral("english/article/%1/%2.txt").arg(type).arg(lesson));
            if (QTest::currentTestFailed()) return;
            sizes.append(lines.join(QString()).size());
        }
        const QString what = QStringLiteral("type %1").arg(type);
        QVERIFY2(sizes.last() > 2 * sizes.first(), qPrintable(what));
        const int first = std::accumulate(sizes.begin(), sizes.begin() + 10, 0);
        const int last = std::accumulate(sizes.end() - 10, sizes.end(), 0);
        QVERIFY2(last > first, qPrintable(what));
    }
}

// Main keyboard: at least 120 lines; every header names a hand and a finger that the hint
// decoder knows, a row digit (0 for none) and a lesson mark; the practice text only has
// characters of the main keyboard; the course starts on the home row and reaches every letter
// and digit.
void EnglishContentTest::mainKeyboardCourse() {
    const QStringList lines = readShippedLines(QStringLiteral("english/character/0.txt"));
    if (QTest::currentTestFailed()) return;
    QVERIFY2(lines.size() >= 120, qPrintable(QString::number(lines.size())));
    QSet<QChar> typed;
    QChar firstMark;
    for (const QString& line : lines) {
        QVERIFY2(line.size() >= 5, qPrintable("too short: " + line));
        const QString header = line.left(4);
        const QString text = line.mid(4);
        QVERIFY2(header != QLatin1String("1111"), qPrintable("keypad line: " + line));
        QVERIFY2(QStringLiteral("blr").contains(header[0]), qPrintable("hand: " + line));
        QVERIFY2(QStringLiteral("famrl+").contains(header[1]), qPrintable("finger: " + line));
        QVERIFY2(QStringLiteral("0123").contains(header[2]), qPrintable("row: " + line));
        QVERIFY2(header[3].isDigit() || (header[3] >= 'A' && header[3] <= 'Z'),
                 qPrintable("lesson mark: " + line));
        QVERIFY2(isPrintableAscii(text), qPrintable("a character without a key: " + line));
        QVERIFY2(text == text.trimmed() && !text.contains(QLatin1String("  ")),
                 qPrintable("stray blanks: [" + line + "]"));
        if (firstMark.isNull()) firstMark = header[3];
        if (header[3] == firstMark)
            for (QChar c : text)
                QVERIFY2(QStringLiteral("asdfjkl; ").contains(c),
                         qPrintable("first lesson leaves the home row: " + line));
        for (QChar c : text) typed.insert(c.toLower());
    }
    for (QChar c : QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789"))
        QVERIFY2(typed.contains(c), qPrintable(QStringLiteral("never practised: ") + c));
}

// Numeric keypad: at least 40 lines, all with the keypad header, using only keypad keys (there
// is no space bar on the keypad) and every one of them.
void EnglishContentTest::keypadCourse() {
    const QStringList lines = readShippedLines(QStringLiteral("english/character/1.txt"));
    if (QTest::currentTestFailed()) return;
    QVERIFY2(lines.size() >= 40, qPrintable(QString::number(lines.size())));
    const QString keys = QStringLiteral("0123456789/*-+.");
    QSet<QChar> typed;
    for (const QString& line : lines) {
        QVERIFY2(line.size() >= 5 && line.startsWith(QLatin1String("1111")), qPrintable(line));
        for (QChar c : line.mid(4)) {
            QVERIFY2(keys.contains(c), qPrintable("not a keypad key: " + line));
            typed.insert(c);
        }
    }
    for (QChar c : keys)
        QVERIFY2(typed.contains(c), qPrintable(QStringLiteral("never practised: ") + c));
    // The course opens on the home keys 4 5 6.
    for (QChar c : lines.first().mid(4))
        QVERIFY2(QStringLiteral("456").contains(c), qPrintable(lines.first()));
}

void EnglishContentTest::wordLibrary_data() {
    QTest::addColumn<int>("library");
    QTest::addColumn<int>("least");
    QTest::addColumn<int>("most");
    QTest::newRow("0 primary") << 0 << 700 << 900;
    QTest::newRow("1 junior high") << 1 << 1000 << 3000;
    QTest::newRow("2 senior high") << 2 << 2500 << 6000;
    QTest::newRow("3 CET-4") << 3 << 2500 << 6000;
    QTest::newRow("4 CET-6") << 4 << 3000 << 8000;
    QTest::newRow("5 GRE") << 5 << 4000 << 10000;
    QTest::newRow("6 GMAT") << 6 << 1500 << 6000;
    QTest::newRow("7 TOEFL") << 7 << 4000 << 10000;
}

// word#meaning lines: the word only letters, the meaning Chinese and free of "#"; sorted by
// initial letter (upper-cased, as the range logic compares it) and alphabetically within it,
// without repeats.
void EnglishContentTest::wordLibrary() {
    QFETCH(int, library);
    QFETCH(int, least);
    QFETCH(int, most);
    const QStringList lines = readShippedLines(QStringLiteral("english/word/%1.txt").arg(library));
    if (QTest::currentTestFailed()) return;
    QVERIFY2(lines.size() >= least && lines.size() <= most,
             qPrintable(QStringLiteral("%1 words").arg(lines.size())));
    static const QRegularExpression wordRe(QStringLiteral("^[A-Za-z]+$"));
    static const QRegularExpression hanRe(QStringLiteral("\\p{Han}"));
    QString previous;
    for (const QString& line : lines) {
        const int hash = line.indexOf(QLatin1Char('#'));
        QVERIFY2(hash > 0, qPrintable("no word or no #: " + line));
        const QString word = line.left(hash);
        const QString meaning = line.mid(hash + 1);
        QVERIFY2(wordRe.match(word).hasMatch(), qPrintable("word: " + line));
        QVERIFY2(!meaning.contains(QLatin1Char('#')), qPrintable("# in meaning: " + line));
        QVERIFY2(hanRe.match(meaning).hasMatch(), qPrintable("meaning not Chinese: " + line));
        QVERIFY2(meaning == meaning.trimmed() && meaning.size() <= 40, qPrintable(line));
        if (!previous.isEmpty()) {
            QVERIFY2(previous[0].toUpper() <= word[0].toUpper(),
                     qPrintable("initial out of order: " + previous + " / " + word));
            QVERIFY2(previous.compare(word, Qt::CaseInsensitive) < 0,
                     qPrintable("out of order or repeated: " + previous + " / " + word));
        }
        previous = word;
    }
}

QTEST_GUILESS_MAIN(EnglishContentTest)
#include "tst_englishcontent.moc"
