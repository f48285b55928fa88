// The Wubi 98 input method built from the program's tables: the table texts for fcitx5 and
// ibus, installing them into the user's data folder, and the offer in the 98 windows.
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include "core/settings.h"
#include "services/imeinstall.h"
#include "shell/practicewindow.h"
#include "shell/wubi98install.h"
#include "testenv.h"
#include "wubicode/imetable.h"
#include "wubicode/wubidata.h"

namespace {

// 洋 shares 羊's code and comes first in the table, but no list drills it; 力 has a two-key
// short code and a three-key code; 我们 is a word; 㐀 is not in the table, so 我㐀 has no code.
const char kTable98[] =
    "洋u0y0t0h0 工a0a0a0a0 了b4n3h9\r\n"
    "力e3n3t3 羊u3y5t3h9 皮b8n3t3y5 我t3r2n3y5 们w1u6n3\r\n";

// The lists decide the rank of an entry. Short codes of first-level characters come first, then
// their full codes, level 2, level 3, words, and last the characters on no list in table order.
// With 12 entries the ranks run from 12 down to 1: 羊 gets 6, 洋 only 4.
void useFixtureLists() {
    Level1Chars = QStringLiteral("工了");
    Level2Chars = QStringLiteral("力");
    Level3Chars = QStringLiteral("羊");
    Level4Chars.clear();
    TwoCharWords = QStringLiteral("我们我㐀");
    ThreeCharWords.clear();
    FourCharWords.clear();
}

// The entries of the fixture: by code, the more frequent first.
const char kExpectedData[] =
    "a 工 12\naaaa 工 10\nb 了 11\nbnh 了 9\nbnty 皮 3\nen 力 8\nent 力 7\n"
    "trny 我 2\ntrwu 我们 5\nuyth 羊 6\nuyth 洋 4\nwun 们 1\n";

// Sets environment variables for a while.
class EnvScope {
public:
    // Keeps the name as a pointer, so it must outlive the scope; string literals do. Whether the
    // variable was set is noted too, because an empty value and no value restore differently.
    void set(const char* name, const QByteArray& value) {
        m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv(name, value);
    }
    ~EnvScope() {
        // Backwards, so that with a variable set twice the oldest value is written last.
        // XDG_DATA_HOME is such a case in installFailuresReported(); going forwards would leave
        // the private folder in place.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->wasSet) qputenv(it->name, it->value);
            else qunsetenv(it->name);
        }
    }
private:
    struct Saved { const char* name; QByteArray value; bool wasSet; };
    QList<Saved> m_saved;
};

// A private home and data folder, so nothing of the real user is touched.
struct PrivateHome {
    // Declared before env and so destroyed after it: the environment is restored first, then the
    // folder is removed.
    QTemporaryDir dir;
    EnvScope env;
    PrivateHome() {
        env.set("HOME", dir.path().toLocal8Bit());
        env.set("XDG_DATA_HOME", (dir.path() + "/data").toLocal8Bit());
        env.set("XDG_CACHE_HOME", (dir.path() + "/cache").toLocal8Bit());
        env.set("XDG_CONFIG_HOME", (dir.path() + "/config").toLocal8Bit());
    }
};

// Gives paths relative to the folder, sorted so that two listings can be compared. Hidden files
// are included to catch temporary leftovers. The folder must be passed without a trailing slash,
// as one more character is cut off; a missing folder gives an empty list.
QStringList filesUnder(const QString& folder) {
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) out << it.next().mid(folder.size() + 1);
    out.sort();
    return out;
}

// Makes the input method request callable from the test.
class ProbeWindow : public PracticeWindow {
public:
    using PracticeWindow::useWubiInputMethod;
};

} // namespace

// Checks the input method from the inside out: first the entries and the two generated texts, then
// a real install, failing installs and finally the offer in a window. The tests that install do so
// under a PrivateHome.
class WubiImeTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_folder = std::make_unique<TestProgramFolder>(false);
        m_folder->writeFile("wb98.dat", QByteArray(kTable98));
        // The same text serves as the 86 file, since the last test switches to that version and
        // has to load something.
        m_folder->writeFile("wb86.dat", QByteArray(kTable98));
        Settings.WuBi.Wb86 = 0;
        QVERIFY(LoadWubiTables());
        useFixtureLists();
    }
    void cleanup() { m_folder.reset(); }

    void entriesAndFcitx5Text();
    void ibusSource();
    void installsWithTheRealTools();
    void installFailuresReported_data();
    void installFailuresReported();
    void windowsOfferTheInstallOnlyFor98();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
};

void WubiImeTest::entriesAndFcitx5Text() {
    // Rebuilds the fixture's line format from the entries, so order, codes and frequencies are
    // compared in one go.
    QString data;
    for (const ImeTableEntry& e : WubiImeEntries())
        data += QStringLiteral("%1 %2 %3\n").arg(e.code, e.text).arg(e.frequency);
    QCOMPARE(data, QString::fromUtf8(kExpectedData));

    const QString text = Fcitx5TableText(WubiImeEntries());
    QVERIFY(text.startsWith("KeyCode=abcdefghijklmnopqrstuvwxy\nLength=4\n[Rule]\n"));
    // The rules name a character and one of its keys: e2 takes two keys from each of two
    // characters, so 我 (trny) and 们 (wun) give trwu. Four or more characters take the first key of
    // the first three and of the last.
    QVERIFY(text.contains("\ne2=p11+p12+p21+p22\ne3=p11+p21+p31+p32\na4=p11+p21+p31+n11\n"));
    QString expectedData = QString::fromUtf8(kExpectedData);
    // The fcitx5 text has no frequencies, so "a 工 12" becomes "a 工". Rank is left to the order of
    // lines, which puts 羊 before 洋.
    expectedData.remove(QRegularExpression(" [0-9]+(?=\n)"));
    QVERIFY(text.endsWith("\n[Data]\n" + expectedData));
}

void WubiImeTest::ibusSource() {
    const ImeTableInfo info = Wubi98ImeInfo();
    const QString source = IBusTableSource(WubiImeEntries(), info);
    // Cuts out the part between the two definition markers, so a match elsewhere in the source
    // does not count.
    const QString definition = source.section("BEGIN_DEFINITION\n", 1).section("END_DEFINITION\n", 0, 0);
    for (const char* line : {"MAX_KEY_LENGTH = 4", "VALID_INPUT_CHARS = abcdefghijklmnopqrstuvwxy",
                             "LANGUAGES = zh_CN", "NAME = 五笔98 (键途)", "USER_CAN_DEFINE_PHRASE = FALSE"})
        QVERIFY2(definition.split('\n').contains(QString::fromUtf8(line)), line);
    QVERIFY(definition.split('\n').contains("UUID = " + info.uuid));
    // Every definition line is "KEY = value" without a second "=" or a tab.
    for (const QString& line : definition.split('\n', Qt::SkipEmptyParts))
        QVERIFY2(line.count('=') == 1 && !line.contains('\t'), qPrintable(line));

    // The ibus table separates with tabs and keeps the frequency, so just the spaces change.
    QString expected = QString::fromUtf8(kExpectedData).replace(' ', '\t');
    QVERIFY(source.endsWith("BEGIN_TABLE\n" + expected + "END_TABLE\n"));
}

// The generated texts go through the real tools, which must accept them. Runs where the tools
// are installed (scripts/setup.sh installs them).
void WubiImeTest::installsWithTheRealTools() {
    const bool libime = !QStandardPaths::findExecutable("libime_tabledict").isEmpty();
    const bool ibusTable = !QStandardPaths::findExecutable("ibus-table-createdb").isEmpty();
    // One of the two tools is enough to go on: the install must then succeed for that system and
    // name the package needed for the other.
    if (!libime && !ibusTable) QSKIP("neither libime_tabledict nor ibus-table-createdb is installed");
    PrivateHome home;
    MessageRecorder messages(QMessageBox::No);
    QVERIFY(InstallWubi98InputMethod(nullptr));
    // Both systems are reported in a single message, whose parts are checked in the branches
    // below.
    QCOMPARE(messages.entries.size(), 1);
    QCOMPARE(messages.entries[0].icon, QMessageBox::Information);
    const QString told = messages.entries[0].text;
    const QString data = home.dir.path() + "/data";

    if (libime) {
        const QString dict = data + "/fcitx5/table/jiantu-wubi98.main.dict";
        QCOMPARE(Fcitx5TableDictPath("jiantu-wubi98"), dict);
        QVERIFY(QFileInfo(dict).size() > 0);
        // The dictionary reads back to the entries it was built from.
        QProcess dump;
        dump.start(QStandardPaths::findExecutable("libime_tabledict"),
                   {"-d", dict, home.dir.path() + "/dump.txt"});
        QVERIFY(dump.waitForFinished(30000));
        QCOMPARE(dump.exitCode(), 0);
        QFile dumped(home.dir.path() + "/dump.txt");
        QVERIFY(dumped.open(QIODevice::ReadOnly));
        const QString back = QString::fromUtf8(dumped.readAll());
        // The leading and trailing line breaks force whole-line matches; the last pair also checks
        // that the order survived the binary dictionary.
        for (const char* line : {"\nent 力\n", "\nen 力\n", "\ntrwu 我们\n", "\nuyth 羊\nuyth 洋\n"})
            QVERIFY2(back.contains(QString::fromUtf8(line)), line);

        QFile conf(data + "/fcitx5/inputmethod/jiantu-wubi98.conf");
        QVERIFY(conf.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(conf.readAll()).split('\n');
        for (const char* line : {"Name=五笔98 (键途)", "Addon=table", "LangCode=zh_CN",
                                 "File=table/jiantu-wubi98.main.dict"})
            QVERIFY2(lines.contains(QString::fromUtf8(line)), line);
        // The user must be told to restart fcitx5 and where to add the method.
        QVERIFY(told.contains("fcitx5 -r") && told.contains("可用输入法"));
    } else {
        QVERIFY(told.contains("libime-bin"));
    }

    if (ibusTable) {
        const QString db = data + "/ibus-table/byo-tables/jiantu-wubi98.db";
        QVERIFY(QFileInfo(db).size() > 0);
        // The table is stored once in the data folder; the second place holds a link to it.
        QCOMPARE(QFileInfo(home.dir.path() + "/.ibus/byo-tables/jiantu-wubi98.db").symLinkTarget(), db);
        {
            // The inner block destroys the database object and the query before removeDatabase(),
            // which would otherwise warn that the connection is still in use.
            QSqlDatabase sql = QSqlDatabase::addDatabase("QSQLITE", "ibus-table");
            sql.setDatabaseName(db);
            QVERIFY(sql.open());
            QSqlQuery q(sql);
            QVERIFY(q.exec("SELECT phrase FROM phrases WHERE tabkeys = 'uyth' ORDER BY freq DESC"));
            QStringList phrases;
            while (q.next()) phrases << q.value(0).toString();
            // Ranks 6 and 4 from the entries decide the order of the two characters with the same
            // code.
            QCOMPARE(phrases, QStringList({"羊", "洋"}));
            QVERIFY(q.exec("SELECT val FROM ime WHERE attr = 'name'"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QString("五笔98 (键途)"));
        }
        QSqlDatabase::removeDatabase("ibus-table");
        QVERIFY(told.contains("ibus-setup") && told.contains("ibus restart"));
    } else {
        QVERIFY(told.contains("ibus-table"));
    }
    // Nothing but the installed files is left in the data folder.
    for (const QString& f : filesUnder(data))
        QVERIFY2(!QFileInfo(f).fileName().startsWith('.'), qPrintable(f));
}

// The last two columns are the reasons expected for fcitx5 and for ibus. They are the same where
// one cause hits both.
void WubiImeTest::installFailuresReported_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("fcitx5Told");
    QTest::addColumn<QString>("ibusTold");
    QTest::newRow("tools missing") << "no tools" << "libime-bin" << "ibus-table";
    QTest::newRow("tools fail") << "failing tools" << "退出码 3" << "退出码 3";
    QTest::newRow("data folder not creatable") << "data under a file" << "无法创建文件夹" << "无法创建文件夹";
}

void WubiImeTest::installFailuresReported() {
    QFETCH(QString, setup);
    QFETCH(QString, fcitx5Told);
    QFETCH(QString, ibusTold);
    PrivateHome home;
    const QString bin = home.dir.path() + "/bin";
    QVERIFY(QDir().mkpath(bin));
    // The search path is now this one folder, still empty. That alone makes the "no tools" case,
    // and it keeps installed tools out of the others.
    home.env.set("PATH", bin.toLocal8Bit());
    const QString data = home.dir.path() + "/data";
    // Worked out before the data folder may be moved below, so it points into the folder that is
    // compared afterwards.
    const QString oldDict = Fcitx5TableDictPath("jiantu-wubi98");
    if (setup == "failing tools") {
        for (const char* tool : {"libime_tabledict", "ibus-table-createdb"}) {
            QFile script(bin + "/" + tool);
            QVERIFY(script.open(QIODevice::WriteOnly));
            // Writes part of its output, then gives up.
            script.write("#!/bin/sh\necho partial > \"$2\"\n"
                         "echo 'line 7: bad entry' >&2\nexit 3\n");
            // Closed before it is run, so the text is on disk and the system does not refuse to
            // execute a file still open for writing.
            script.close();
            script.setPermissions(script.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
        }
        QVERIFY(QDir().mkpath(QFileInfo(oldDict).path()));
        // Stands for an earlier install. The file closes at the end of this block, so its content
        // is written out before the install starts.
        QFile old(oldDict);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("installed before");
    } else if (setup == "data under a file") {
        // A plain file sits where a parent folder would be needed, so creating the data folder
        // fails whatever rights the test runs with.
        QFile file(home.dir.path() + "/file");
        QVERIFY(file.open(QIODevice::WriteOnly));
        home.env.set("XDG_DATA_HOME", (home.dir.path() + "/file/data").toLocal8Bit());
    }

    // Listed after the setup, so the earlier dictionary is part of the expected state.
    QStringList beforeFiles = filesUnder(data);
    MessageRecorder messages;
    QVERIFY(!InstallWubi98InputMethod(nullptr));
    QCOMPARE(messages.entries.size(), 1);
    QCOMPARE(messages.entries[0].icon, QMessageBox::Critical);
    const QStringList told = messages.entries[0].text.split('\n');
    // The message has a line for each system; filtering by its opening words ties the reason to
    // the right one.
    QVERIFY(told.filter("fcitx5 没有安装").join("").contains(fcitx5Told));
    QVERIFY(told.filter("ibus 没有安装").join("").contains(ibusTold));
    if (setup == "failing tools")
        QVERIFY(messages.entries[0].text.contains("line 7: bad entry"));
    // What was installed before stays, and nothing half-made is left behind.
    QCOMPARE(filesUnder(data), beforeFiles);
    if (setup == "failing tools") {
        // The listing compares names only, so the content is checked here: the partial output must
        // not have replaced the old dictionary.
        QFile old(oldDict);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("installed before"));
    }
}

void WubiImeTest::windowsOfferTheInstallOnlyFor98() {
    PrivateHome home;
    // Points to a folder that does not exist, so the accepted install is bound to fail for lack of
    // tools and no real tool is run.
    home.env.set("PATH", (home.dir.path() + "/no-tools").toLocal8Bit());
    InputMethodsScope inputMethods(TestLayouts(false));
    QList<MessageRequest> asked;
    // Answers Yes where that button is offered and OK otherwise, so the offer is accepted and the
    // install really runs.
    TestAnswers<QMessageBox::StandardButton, MessageRequest>::Scope answers(
        MessageBoxAnswers(), [&](const MessageRequest& r) {
            asked << r;
            return r.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
        });
    ProbeWindow window;

    // Still false after the offer was accepted, because the install failed.
    QVERIFY(!window.useWubiInputMethod());
    QCOMPARE(asked.size(), 2);  // the offer, then what became of the install
    QCOMPARE(asked[0].text, QString("没有安装五笔输入法！"));
    QCOMPARE(asked[0].title, QString("错误提示"));
    QCOMPARE(asked[0].icon, QMessageBox::Critical);
    // Just the Yes button gets a text of its own, saying what it does.
    QCOMPARE(asked[0].buttonTexts, MessageButtonTexts({{QMessageBox::Yes, "安装五笔98输入法"}}));
    QVERIFY(asked[1].text.contains("libime-bin"));

    asked.clear();
    Settings.WuBi.Wb86 = 1;
    // Loads the 86 version, for which the program has no input method to offer: the same text
    // appears once, with a plain OK button.
    QVERIFY(LoadWubiTables());
    QVERIFY(!window.useWubiInputMethod());
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].text, QString("没有安装五笔输入法！"));
    QVERIFY(asked[0].buttonTexts.isEmpty());
    QCOMPARE(asked[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // Back to the version the other tests of this class work with.
    Settings.WuBi.Wb86 = 0;
}

QTEST_MAIN(WubiImeTest)
#include "tst_wubiime.moc"
