// Where the program finds its files and keeps settings and records: the build folder, an
// installed layout, and a program folder that cannot be written.
#include <QtTest>

#include "core/apppaths.h"

namespace {

// Makes missing parent folders first. A failing QVERIFY returns from this helper alone: the test
// is marked as failed, but the caller carries on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Returns a marker when the file cannot be opened, so a missing file and an empty one compare
// differently.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The program folder counts as not writable, and the per-user folder is inside the test's
// own folder; no file permission is relied on.
struct ReadOnlyProgram {
    // Creates the program folder but not the user folder, so a first start finds nothing there.
    // The probe is set here and start() comes later, which lets a test put files in both places in
    // between.
    explicit ReadOnlyProgram(const QTemporaryDir& dir)
        : program(dir.path() + "/prog"), user(dir.path() + "/home/jiantu") {
        QDir().mkpath(program);
        SetDataFolderProbe([](const QString&) { return false; }, user);
    }
    // Calling it again plays the next start of the program within the same process.
    void start() const { SetAppPath(program); }
    QString program, user;
};

}  // namespace

class DataFolderTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this after each test function, failed ones included. The probe and the path
    // outlive a test, and would otherwise still point into its deleted temporary folder.
    void cleanup() {
        SetDataFolderProbe(nullptr);
        SetAppPath(QString());
    }

    void writableFolderKeepsItsFiles() {
        QTemporaryDir dir;
        const QString user = dir.path() + "/user";
        SetDataFolderProbe([](const QString&) { return true; }, user);
        SetAppPath(dir.path());
        QCOMPARE(DataPath(), QDir::cleanPath(dir.path()));
        QCOMPARE(TakeDataFolderNotice(), QString());
        // With a writable program folder the user folder must not even be created.
        QVERIFY(!QFileInfo::exists(user));
    }

    void settingsAndRecordsFollowTheUser() {
        QTemporaryDir dir;
        ReadOnlyProgram p(dir);
        writeFile(p.program + "/zimbrel.ini", "[WuBi]\r\nWb86=0\r\n");
        writeFile(p.program + "/record.mdb", "records");
        // Read-only sources must give writable copies.
        for (const char* name : {"zimbrel.ini", "record.mdb"})
            QFile::setPermissions(p.program + "/" + name, QFile::ReadOwner | QFile::ReadGroup);

        p.start();
        QCOMPARE(DataPath(), p.user);
        QCOMPARE(DataFile("zimbrel.ini"), p.user + "/zimbrel.ini");
        QCOMPARE(readFile(p.user + "/zimbrel.ini"), QByteArray("[WuBi]\r\nWb86=0\r\n"));
        QCOMPARE(readFile(p.user + "/record.mdb"), QByteArray("records"));
        // A file copy takes over the permissions of its source, so owner write permission has to
        // be added or later settings could not be saved.
        for (const char* name : {"zimbrel.ini", "record.mdb"})
            QVERIFY(QFile::permissions(p.user + "/" + name) & QFile::WriteOwner);

        // Taking the notice also clears it, hence the empty string from the second call below.
        const QString notice = TakeDataFolderNotice();
        QVERIFY2(notice.contains(QDir::toNativeSeparators(p.user)), qPrintable(notice));
        QVERIFY(notice.contains("zimbrel.ini") && notice.contains("record.mdb"));
        QVERIFY(notice.contains(QStringLiteral("从现在起")));
        QCOMPARE(TakeDataFolderNotice(), QString());  // said once

        // The next start: what the user changed stays, and nothing more is said.
        writeFile(p.user + "/zimbrel.ini", "[WuBi]\r\nWb86=1\r\n");
        p.start();
        QCOMPARE(DataPath(), p.user);
        QCOMPARE(TakeDataFolderNotice(), QString());
        QCOMPARE(readFile(p.user + "/zimbrel.ini"), QByteArray("[WuBi]\r\nWb86=1\r\n"));
    }

    void nothingToCopyIsToldOnce() {
        QTemporaryDir dir;
        ReadOnlyProgram p(dir);
        p.start();
        QCOMPARE(DataPath(), p.user);
        const QString notice = TakeDataFolderNotice();
        QVERIFY(notice.contains(QDir::toNativeSeparators(p.user)));
        // 复制 means "copy": with no source files the notice names the new folder but must not speak
        // of copying.
        QVERIFY(!notice.contains(QStringLiteral("复制")));
        QVERIFY(!QFileInfo::exists(p.user + "/record.mdb"));
        p.start();
        QCOMPARE(TakeDataFolderNotice(), QString());
    }

    // The choice is made file by file: the user's zimbrel.ini stays, record.mdb is copied, and the
    // notice names just the copied one.
    void onlyMissingFilesAreCopied() {
        QTemporaryDir dir;
        ReadOnlyProgram p(dir);
        writeFile(p.program + "/zimbrel.ini", "program");
        writeFile(p.program + "/record.mdb", "records");
        writeFile(p.user + "/zimbrel.ini", "user");
        p.start();
        QCOMPARE(DataPath(), p.user);
        QCOMPARE(readFile(p.user + "/zimbrel.ini"), QByteArray("user"));
        QCOMPARE(readFile(p.user + "/record.mdb"), QByteArray("records"));
        const QString notice = TakeDataFolderNotice();
        QVERIFY(notice.contains("record.mdb"));
        QVERIFY(!notice.contains("zimbrel.ini"));
    }

    // Each answer depends on the files present at that moment, so the order of the writes matters:
    // first none, then wb86.dat in the share folder, then mybmp.dll beside the program as well.
    void installedLayout() {
        QTemporaryDir dir;
        const QString bin = dir.path() + "/usr/bin";
        const QString share = dir.path() + "/usr/share/jiantu";
        QDir().mkpath(bin);
        QCOMPARE(ProgramFolderFor(bin), QDir::cleanPath(bin));  // nothing anywhere: its own folder
        writeFile(share + "/wb86.dat", "table");
        QCOMPARE(ProgramFolderFor(bin), QDir::cleanPath(share));
        writeFile(bin + "/mybmp.dll", "pictures");  // a build folder wins over an installation
        QCOMPARE(ProgramFolderFor(bin), QDir::cleanPath(bin));
    }
};

QTEST_GUILESS_MAIN(DataFolderTest)
#include "tst_datafolder.moc"
