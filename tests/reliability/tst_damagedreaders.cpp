// The feature readers of outside files given special and damaged files: article lessons,
// samples of the comparison test, the free-input box and the Wubi tables.
#include <QtTest>

#include "articles/lessonlibrary.h"
#include "core/settings.h"
#include "core/textfile.h"
#include "damagedfiles.h"
#include "speedtest/frmfreein.h"
#include "speedtest/samplepage.h"
#include "wubicode/wubidata.h"
#include "testenv.h"

// Each test has MakeDamagedFile() put one kind of damaged or special file at the path a reader
// uses, then runs the reader inside FailIfHangs(). A refusal must carry the phrase from
// expectedProblem(), and mostly the file's name too; a file that is accepted must give back the
// text as far as the damage allows. The Wubi test also checks that a failed load leaves the tables
// already in memory in use.
class DamagedReadersTest : public QObject {
    Q_OBJECT
private slots:
    void articleLessonOfEveryDamage();
    void sampleOfEveryDamage();
    void freeInputOfSpecialFiles();
    void wubiTablesOfSpecialFiles();
};

namespace {
// The ASCII word in the middle line gives the tests something to find near a bad byte.
const QStringList kLines = {QStringLiteral("第一行。"), QStringLiteral("第二行 second"),
                            QStringLiteral("第三行。")};

bool isUtf16(Damage d) { return d == Damage::Utf16LE || d == Damage::Utf16BE; }
bool hasBadByte(Damage d) { return d == Damage::Utf8BadByte || d == Damage::GbBadByte; }

// What a reader says about the damage; empty when it reads the file.
QString expectedProblem(Damage d) {
    // Returns a fragment to look for in the message, not the whole message. An empty file falls
    // under the default, because the readers differ on it: a lesson refuses it, a sample opens it.
    switch (d) {
    case Damage::Fifo:
    case Damage::Folder:
        return QStringLiteral("文件夹或特殊文件");
    case Damage::Binary:
        return QStringLiteral("不是文本文件");
    case Damage::OverCap:
        return QStringLiteral("太大");
    default:
        return QString();
    }
}
} // namespace

void DamagedReadersTest::articleLessonOfEveryDamage() {
    for (const DamagedCase& c : kDamagedCases) {
        TestProgramFolder folder(false);
        MakeDamagedFile(folder.file(QStringLiteral("chinese/article/0/1.txt")), c.damage, kLines,
                        kMaxLessonBytes);
        LessonText t;
        // Opening a FIFO that has no writer can block forever, so the read runs under a guard that
        // turns a hang into a failure.
        FailIfHangs(QString::fromUtf8(c.name),
                    [&] { t = LoadLessonText(ArticleLanguage::Chinese, QStringLiteral("0"), QStringLiteral("1")); });
        QString expected = expectedProblem(c.damage);
        if (c.damage == Damage::Empty)
            expected = QStringLiteral("课程文件是空的");
        if (!expected.isEmpty()) {
            QVERIFY2(!t.ok && t.problem.contains(expected), qPrintable(t.problem));
            QVERIFY2(t.problem.contains(QStringLiteral("chinese/article/0/1.txt")), qPrintable(t.problem));
            // The file is there, so the message must not claim that it can't be found.
            QVERIFY2(!t.problem.contains(QStringLiteral("找不到")), qPrintable(t.problem));
            continue;
        }
        QVERIFY2(t.ok, qPrintable(t.problem));
        if (isUtf16(c.damage)) {
            // The lesson text is the lines joined without breaks.
            QCOMPARE(t.text, kLines.join(QString()));
        } else {
            QVERIFY(hasBadByte(c.damage));
            // How the bad byte itself is shown is left open; the first and last lines and the
            // ASCII word must come through unchanged.
            QVERIFY2(t.text.startsWith(kLines.first()) && t.text.endsWith(kLines.last()), qPrintable(t.text));
            QVERIFY(t.text.contains(QStringLiteral(" second")));
        }
    }
}

void DamagedReadersTest::sampleOfEveryDamage() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.txt"));
    for (const DamagedCase& c : kDamagedCases) {
        // One path serves every case, so each round has to replace what the previous one left
        // there, be it a folder or a FIFO.
        MakeDamagedFile(path, c.damage, kLines, kMaxSampleFileBytes);
        SampleFile file;
        QString why;
        bool opened = false;
        FailIfHangs(QString::fromUtf8(c.name), [&] { opened = file.open(path, &why); });
        const QString expected = expectedProblem(c.damage);
        if (!expected.isEmpty()) {
            QVERIFY2(!opened && why.contains(expected) && why.contains(QStringLiteral("sample.txt")),
                     qPrintable(why));
            continue;
        }
        QVERIFY2(opened, qPrintable(why));
        // An empty sample is no error: it opens and is at its end at once.
        if (c.damage == Damage::Empty) {
            QVERIFY(file.atEnd());
            continue;
        }
        const QStringList lines = file.lines();
        QCOMPARE(lines.size(), kLines.size());
        QCOMPARE(lines.first(), kLines.first());
        QCOMPARE(lines.last(), kLines.last());
        // With a bad byte only the middle line may differ, so all the lines are compared just for
        // UTF-16.
        if (isUtf16(c.damage))
            QCOMPARE(lines, kLines);
    }
}

void DamagedReadersTest::freeInputOfSpecialFiles() {
    TestProgramFolder folder;
    frmFreeIn w;
    const QString path = folder.file(QStringLiteral("in.txt"));
    // One window takes all three files in turn, so the good one is loaded after two refusals.
    for (const Damage d : {Damage::Fifo, Damage::Folder, Damage::Utf16LE}) {
        MakeDamagedFile(path, d, kLines);
        QString why;
        bool loaded = false;
        FailIfHangs(QStringLiteral("free input"), [&] { loaded = w.loadFile(path, &why); });
        QCOMPARE(loaded, d == Damage::Utf16LE);
        if (!loaded)
            QVERIFY2(why.contains(QStringLiteral("文件夹或特殊文件")), qPrintable(why));
    }
}

void DamagedReadersTest::wubiTablesOfSpecialFiles() {
    TestProgramFolder folder(false);
    folder.copyFromProgram(QStringLiteral("wb86.dat"));
    Settings.WuBi.Wb86 = 1;
    QVERIFY(LoadWubiTables());
    QString digits;
    // The code from the intact table is the reference for every later lookup.
    const QString code = LookupWubiChar(QStringLiteral("键"), &digits);
    QVERIFY(!code.isEmpty());

    // Saved as UTF-16 by a Windows editor: the same table.
    const QString path = folder.file(QStringLiteral("wb86.dat"));
    QString table;
    QVERIFY(ReadTextFile(path, &table, false));
    MakeDamagedFile(path, Damage::Utf16LE, table.split(QStringLiteral("\r\n")));
    // Empties the tables in memory first. Otherwise the lookup could succeed with the old data
    // even if the UTF-16 file had given nothing.
    RestoreWubiData(WubiDataSnapshot());
    QString error;
    QVERIFY2(LoadWubiTables(&error), qPrintable(error));
    QCOMPARE(LookupWubiChar(QStringLiteral("键"), nullptr), code);

    for (const Damage d : {Damage::Fifo, Damage::Folder, Damage::OverCap}) {
        MakeDamagedFile(path, d, {QStringLiteral("a"), QStringLiteral("b")}, 4 * 1024 * 1024);
        // Starts as true, so that only a load that really returned false passes the check.
        bool loaded = true;
        FailIfHangs(QStringLiteral("wubi table"), [&] { loaded = LoadWubiTables(&error); });
        QVERIFY(!loaded);
        QVERIFY2(error.contains(expectedProblem(d)) && error.contains(QStringLiteral("wb86.dat")), qPrintable(error));
        QCOMPARE(LookupWubiChar(QStringLiteral("键"), nullptr), code);  // the data held stay
    }
}

// A QApplication is needed because the free-input test creates a widget.
QTEST_MAIN(DamagedReadersTest)
#include "tst_damagedreaders.moc"
