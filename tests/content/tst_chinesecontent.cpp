// The Chinese article lessons as the build puts them into the program folder: every file of the
// six types is there, decodes, has CR LF line ends, holds 200 to 800 characters that the Wubi
// tables can code, with full-width punctuation whose marks pair up; each type grows from the
// first lesson to the last, and CONTENT-SOURCES.txt names every file.
#include <algorithm>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include "core/textfile.h"

namespace {

const QString ProgramDir = QStringLiteral(JIANTU_PROGRAM_DIR);
constexpr int Types = 6;
constexpr int Lessons = 30;
constexpr int MinChars = 200;
constexpr int MaxChars = 800;

QString lessonName(int type, int lesson) {
    return QStringLiteral("chinese\\article\\%1\\%2.txt").arg(type).arg(lesson);
}

QString lessonPath(int type, int lesson) {
    return ProgramDir + QStringLiteral("/chinese/article/%1/%2.txt").arg(type).arg(lesson);
}

QByteArray readBytes(const QString& path, bool* ok) {
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? f.readAll() : QByteArray();
}

// Problems of one lesson file; its text without line ends goes to *body.
QStringList lessonProblems(const QByteArray& bytes, QString* body) {
    QStringList out;
    const QString text = DecodeText(bytes);
    // Written as UTF-8: the decoder must not have fallen back to GB18030 or replaced anything.
    if (EncodeText(text) != bytes || text.contains(QChar::ReplacementCharacter))
        out << "not clean UTF-8";
    if (!text.endsWith(QLatin1String("\r\n")))
        out << "does not end with CR LF";
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool lf = text.at(i) == u'\n';
        const bool cr = text.at(i) == u'\r';
        if ((lf && (i == 0 || text.at(i - 1) != u'\r')) || (cr && (i + 1 == text.size() || text.at(i + 1) != u'\n'))) {
            out << QStringLiteral("lone CR or LF at %1").arg(i);
            break;
        }
    }
    if (text.contains(QLatin1String("\r\n\r\n")))
        out << "empty line";
    *body = text;
    body->remove(u'\r').remove(u'\n');
    if (body->size() < MinChars || body->size() > MaxChars)
        out << QStringLiteral("%1 characters").arg(body->size());
    static const QRegularExpression ascii(QStringLiteral("[!-/:-@\\[-`{-~ \\t]"));
    const QRegularExpressionMatch m = ascii.match(*body);
    if (m.hasMatch())
        out << QStringLiteral("half-width \"%1\" at %2").arg(m.captured(), QString::number(m.capturedStart()));
    for (const char16_t* pair : {u"“”", u"‘’", u"（）", u"《》"}) {
        if (body->count(QChar(pair[0])) != body->count(QChar(pair[1])))
            out << QStringLiteral("%1 and %2 do not pair up").arg(QChar(pair[0]), QChar(pair[1]));
    }
    return out;
}

// The characters of the Wubi 86 table: what the user can type with the program's Wubi data.
QSet<QChar> wubiCharacters() {
    QSet<QChar> set;
    QString table;
    if (!ReadTextFile(ProgramDir + "/wb86.dat", &table))
        return set;
    for (const QString& line : table.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        set.insert(line.at(0));
    return set;
}

bool isHan(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || c.isSurrogate();
}

}  // namespace

class ChineseContentTest : public QObject {
    Q_OBJECT
private slots:
    void lessonsOfType_data();
    void lessonsOfType();
    void sourcesNameEveryLesson();
};

void ChineseContentTest::lessonsOfType_data() {
    QTest::addColumn<int>("type");
    const char* names[Types] = {"0 maxims", "1 essays", "2 poems", "3 fiction", "4 jokes", "5 miscellany"};
    for (int t = 0; t < Types; ++t)
        QTest::newRow(names[t]) << t;
}

// All thirty lessons of a type, each checked as a file, then the type as a whole: no lesson
// repeats another, and the lessons grow longer from the first ten to the last ten.
void ChineseContentTest::lessonsOfType() {
    QFETCH(int, type);
    static const QSet<QChar> wubi = wubiCharacters();
    QVERIFY2(wubi.size() > 6000, "wb86.dat missing from the program folder");

    QStringList failures;
    QSet<QString> seen;
    QList<int> sizes;
    for (int n = 1; n <= Lessons; ++n) {
        const QString name = lessonName(type, n);
        bool ok = false;
        const QByteArray bytes = readBytes(lessonPath(type, n), &ok);
        if (!ok) {
            failures << name + ": missing";
            continue;
        }
        QString body;
        QStringList problems = lessonProblems(bytes, &body);
        QString uncodable;
        for (QChar c : std::as_const(body)) {
            if (isHan(c) && !wubi.contains(c) && !uncodable.contains(c))
                uncodable += c;
        }
        if (!uncodable.isEmpty())
            problems << "no Wubi code for " + uncodable;
        if (seen.contains(body))
            problems << "same text as an earlier lesson";
        seen.insert(body);
        sizes << int(body.size());
        for (const QString& p : std::as_const(problems))
            failures << name + ": " + p;
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));

    auto mean = [&](int from, int to) {
        int sum = 0;
        for (int i = from; i < to; ++i)
            sum += sizes.at(i);
        return sum / (to - from);
    };
    QVERIFY2(mean(0, 10) + 100 < mean(20, 30),
             qPrintable(QStringLiteral("lessons 1-10 average %1 characters, 21-30 %2")
                            .arg(mean(0, 10)).arg(mean(20, 30))));
    QVERIFY(sizes.first() < sizes.last());
}

// CONTENT-SOURCES.txt gives a line to every lesson: its path, then where the text comes from.
void ChineseContentTest::sourcesNameEveryLesson() {
    QString text;
    QVERIFY2(ReadTextFile(ProgramDir + "/CONTENT-SOURCES.txt", &text), "CONTENT-SOURCES.txt missing");
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    QVERIFY2(text.contains(QLatin1String("MIT License")), "the chinese-poetry licence notice is missing");
    QStringList missing;
    for (int t = 0; t < Types; ++t) {
        for (int n = 1; n <= Lessons; ++n) {
            const QString name = lessonName(t, n);
            const bool named = std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
                return l.startsWith(name + "  ") && l.size() > name.size() + 4;
            });
            if (!named)
                missing << name;
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable("not in CONTENT-SOURCES.txt: " + missing.join(' ')));
}

QTEST_GUILESS_MAIN(ChineseContentTest)
#include "tst_chinesecontent.moc"
