// Writes that survive a crash: a child process writes the settings file and the records
// store without pause and is killed at random moments; after every kill each file must be
// whole (the settings file old or new, never cut; the records database consistent).
#include <QtTest>

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "core/inifile.h"
#include "speedtest/records.h"

namespace {

// Each write sets the key to one letter repeated, long enough that a write takes several
// system calls; a cut or mixed file shows as a value that is not one letter repeated.
constexpr int kValueLength = 40000;

[[noreturn]] void writeForever(const QString& ini, const QString& db) {
    RecordsStore store;
    if (!store.open(db))
        _exit(2);
    for (int n = 0;; ++n) {
        IniFile::writeKey(ini, "Intest", "LastUserName", QString(kValueLength, QChar(u'a' + n % 26)));
        TestRecord r;
        r.userName = QString(200, QChar(u'A' + n % 26));
        r.speed = QString::number(n);
        r.rate = "100.00%";
        r.curDate = QDate(2024, 1, 1);
        r.curTime = QTime(1, 2, 3);
        store.add(r);
    }
}

} // namespace

class TestCrashSurvival : public QObject {
    Q_OBJECT
private slots:
    void killedWriterLeavesWholeFiles();
};

void TestCrashSurvival::killedWriterLeavesWholeFiles() {
    QTemporaryDir dir;
    const QString ini = dir.filePath("zimbrel.ini");
    const QString db = dir.filePath("record.mdb");
    QVERIFY(IniFile::writeKey(ini, "SysPara", "FontC", QStringLiteral("宋体")));
    {
        RecordsStore store;  // the table exists before the first kill
        QVERIFY(store.open(db));
    }
    auto* rng = QRandomGenerator::global();
    const int rounds = qEnvironmentVariableIntValue("JIANTU_CRASH_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("JIANTU_CRASH_ROUNDS")
                           : 40;
    for (int round = 0; round < rounds; ++round) {
        const pid_t pid = fork();
        QVERIFY(pid >= 0);
        if (pid == 0)
            writeForever(ini, db);
        usleep(useconds_t(rng->bounded(2000, 60000)));
        kill(pid, SIGKILL);
        int status = 0;
        QCOMPARE(waitpid(pid, &status, 0), pid);
        QVERIFY2(WIFSIGNALED(status), "the writer ended by itself");

        // Settings: every key of a whole file, the changing one one letter repeated.
        const IniFile loaded = IniFile::load(ini);  // also removes the killed write's leftovers
        QCOMPARE(loaded.readString("SysPara", "FontC", QString()), QStringLiteral("宋体"));
        const QString value = loaded.readString("Intest", "LastUserName", QString(), 0);
        if (!value.isEmpty()) {
            QCOMPARE(value.size(), kValueLength);
            QCOMPARE(value.count(value.at(0)), qsizetype(kValueLength));
        }
        QFile f(ini);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().endsWith("\r\n"));

        // Records: the database passes its own check and every row is whole.
        {
            QSqlDatabase sql = QSqlDatabase::addDatabase("QSQLITE", "check");
            sql.setDatabaseName(db);
            QVERIFY(sql.open());
            QSqlQuery q(sql);
            QVERIFY(q.exec("PRAGMA integrity_check") && q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
            QVERIFY(q.exec("SELECT count(*) FROM test WHERE length(UserName) <> 200") && q.next());
            QCOMPARE(q.value(0).toInt(), 0);
            sql.close();
        }
        QSqlDatabase::removeDatabase("check");
    }
    IniFile::load(ini);
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    const QRegularExpression temp("^zimbrel\\.ini\\.[A-Za-z0-9]{6}$");
    QVERIFY2(left.filter(temp).isEmpty(), qPrintable(left.join(' ')));
}

QTEST_MAIN(TestCrashSurvival)
#include "tst_crashsurvival.moc"
