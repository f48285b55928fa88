// Faults found by auditing the file readers and writers with sanitizers, fuzzing and fault
// injection; each case reproduces one of them.
#include <QtTest>

#include <QDirIterator>
#include <QLockFile>
#include <QResource>
#include <QStringEncoder>
#include <QTableWidget>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/inifile.h"
#include "core/picturebox.h"
#include "core/textfile.h"
#include "services/picturelib.h"
#include "services/resourcecheck.h"
#include "speedtest/frmtestrec.h"
#include "speedtest/gridformat.h"
#include "speedtest/rtf.h"
#include "speedtest/samplepage.h"
#include "testenv.h"

namespace {

// Each test writes exact bytes, runs a reader or writer under one provoked fault, and then looks
// at the result, the bytes on disk and the files left in the folder. The helpers read and write
// with plain QFile, so that what is compared doesn't pass through the code being tested. Faults
// come from a limit on file size, changed bytes, a lock held elsewhere, oversized files and child
// processes writing at the same time.
QByteArray readAll(const QString& path) {
    QFile f(path);
    // The marker keeps a missing or unreadable file from comparing equal to an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A failed check here returns from this helper only; the test is marked as failed but goes on.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray gb18030(const QString& text) {
    QStringEncoder enc("GB18030");
    return enc.encode(text);
}

// Makes every write past `bytes` in a file fail the way a full disk does (EFBIG instead of
// ENOSPC), for this process only; root-safe, unlike file permissions.
class FileSizeLimit {
public:
    // The signal is ignored before the limit is lowered, because the default action of SIGXFSZ
    // ends the process; ignored, it leaves write() to fail with an error. Only the soft limit
    // changes, so the destructor may raise it again without special rights.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = m_old;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() {
        // The limit goes back first, so no write can meet the low limit once the old signal
        // handler is in place again.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

// A slot whose name ends in _data supplies the rows for the test of the same name.
class TestFileFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallQuietServices(); }
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void damagedResourceFileIsRefused();
    void damagedPictureLibraryIsReported();
    void strayByteChangesOnlyItsLine();
    void staleTempFilesAreRemoved();
    void rtfBinaryCountIsClamped_data();
    void rtfBinaryCountIsClamped();
    void tabInUserNameStaysInItsCell();
    void oversizedSettingsFileIsLeftAlone();
    void twoProcessesKeepEachOthersKeys();
    void oversizedSampleIsNotRead();
};

// Both sizes exceed the 4096 bytes allowed below. Data that fits in a buffer can fail as late as
// the final flush, larger data already during a write, and both must be noticed.
void TestFileFaults::failedWriteKeepsOldFile_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("smaller than the write buffer") << 10 * 1024;
    QTest::newRow("larger than the write buffer") << 200 * 1024;
}

void TestFileFaults::failedWriteKeepsOldFile() {
    QFETCH(int, size);
    QTemporaryDir dir;
    const QString doc = dir.filePath("doc.txt");
    const QString ini = dir.filePath("zimbrel.ini");
    const QByteArray oldDoc = "old document\r\n";
    const QByteArray oldIni = "[SysPara]\r\nFontC=宋体\r\n";
    writeAll(doc, oldDoc);
    writeAll(ini, oldIni);
    bool docWritten = true;
    bool iniWritten = true;
    {
        // The limit holds for every file this process writes, a test log included, so the results
        // are stored in variables and checked after the block.
        FileSizeLimit full(4096);
        docWritten = WriteBytesFile(doc, QByteArray(size, 'x'));
        iniWritten = IniFile::writeKey(ini, "Intest", "LastUserName", QString(size, u'y'));
    }
    QVERIFY(!docWritten);
    QVERIFY(!iniWritten);
    QCOMPARE(readAll(doc), oldDoc);
    QCOMPARE(readAll(ini), oldIni);
    // Just the document and the settings file: a failed write must leave no temporary file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no leftovers
}

// Damages a real picture library one byte at a time. The check may refuse the result; if it
// accepts it, Qt must get through every picture without crashing.
void TestFileFaults::damagedResourceFileIsRefused() {
    const QByteArray whole = readAll(QStringLiteral(JIANTU_PROGRAM_DIR "/mybmp.dll"));
    QVERIFY(IsWholeResourceData(whole));
    QVERIFY(!IsWholeResourceData(QByteArray()));
    // The first half still has its header, but the tree it points to lies at the end of the file
    // and is cut off.
    QVERIFY(!IsWholeResourceData(whole.left(whole.size() / 2)));
    // One byte set to 0xFF anywhere in the header, the tree (at the end of the file) or the
    // names: a file the check lets through must be safe for Qt to read every picture of.
    const auto tree = qsizetype(qFromBigEndian<quint32>(whole.constData() + 8));
    QList<qsizetype> positions;
    for (qsizetype i = 0; i < 24; ++i)
        positions << i;
    // Every third byte is enough here and keeps the number of rounds down.
    for (qsizetype i = tree; i < whole.size(); i += 3)
        positions << i;
    // Every picture of the whole file as Qt reads it: a picture of a damaged file that reads
    // the same decodes the same, so only the others are decoded again.
    QHash<QString, QByteArray> intact;
    // Walks every entry below the mount point and hands on its path and bytes; one that can't be
    // opened gives empty bytes, which then count as a difference.
    const auto readPictures = [](const auto& each) {
        QDirIterator it(":/damaged", QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile picture(it.next());
            each(picture.fileName(), picture.open(QIODevice::ReadOnly) ? picture.readAll() : QByteArray());
        }
    };
    const auto* wholeData = reinterpret_cast<const uchar*>(whole.constData());
    // Qt uses the registered memory in place without copying it, so the bytes must stay where they
    // are until they are unregistered with the same pointer and root.
    QVERIFY(QResource::registerResource(wholeData, "/damaged"));
    readPictures([&](const QString& path, const QByteArray& bytes) { intact.insert(path, bytes); });
    QResource::unregisterResource(wholeData, "/damaged");
    QVERIFY(intact.size() > 100);

    // One copy, each byte changed in place, checked and put back.
    QByteArray damaged = whole;
    // The copy still shares its memory with whole. Without the detach, the first changed byte
    // would move damaged to new memory and data would point at the undamaged bytes.
    damaged.detach();
    const auto* data = reinterpret_cast<const uchar*>(damaged.constData());
    int refused = 0;
    int decoded = 0;
    for (qsizetype at : positions) {
        const char original = damaged.at(at);
        damaged[at] = char(0xFF);
        // Data that the check refuses is never given to Qt.
        if (!IsWholeResourceData(damaged)) {
            ++refused;
        } else if (QResource::registerResource(data, "/damaged")) {
            readPictures([&](const QString& path, const QByteArray& bytes) {
                const auto same = intact.constFind(path);
                if (same != intact.constEnd() && *same == bytes)
                    return;
                // The image is decoded for its side effects alone: wrong or null pictures are
                // fine, a crash is not.
                QImage(path).size();
                ++decoded;
            });
            QResource::unregisterResource(data, "/damaged");
        }
        // Put back before the next round, so that each round tests a single damaged byte.
        damaged[at] = original;
    }
    QCOMPARE(damaged.constData(), reinterpret_cast<const char*>(data));  // never copied again
    QVERIFY(damaged == whole);
    // More than a quarter refused shows that the check reacts to damage and doesn't simply let
    // everything through.
    QVERIFY(refused > positions.size() / 4);
    QVERIFY(decoded > 0);  // some damage that is let through changes what the pictures read
}

void TestFileFaults::damagedPictureLibraryIsReported() {
    TestProgramFolder folder;
    QByteArray damaged = readAll(folder.file("mybmp.dll"));
    // Replaces the offset of the tree with 2147483632, far beyond the size of the file.
    qToBigEndian<quint32>(0x7FFFFFF0, damaged.data() + 8);  // the tree far past the end
    writeAll(folder.file("mybmp.dll"), damaged);
    // Without this, a library loaded earlier could be used and the damaged file never read.
    ResetPictureCaches();
    MessageRecorder messages;
    QWidget window;
    PictureBox box(&window);
    PaintBoxBitmap(&box, "cnchar");
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("图片库 mybmp.dll 无法读取，文件可能已损坏。")});
    QVERIFY(LibraryBitmap("cnchar").isNull());
}

void TestFileFaults::strayByteChangesOnlyItsLine() {
    QTemporaryDir dir;
    const QString ini = dir.filePath("zimbrel.ini");
    // One file mixes UTF-8, GB18030 and two bytes valid in neither, with both kinds of line end
    // and none after the last line. The three values read back right only if each line is decoded
    // on its own.
    const QByteArray before = "[SysPara]\r\nFontC=宋体\r\nJunk=\xFF\xFE\r\nFontE=" + gb18030("黑体")
                              + "\n[Intest]\nLastUserName=张三\nStyle=0";
    writeAll(ini, before);
    const IniFile loaded = IniFile::load(ini);
    QCOMPARE(loaded.readString("SysPara", "FontC", ""), QStringLiteral("宋体"));
    QCOMPARE(loaded.readString("SysPara", "FontE", ""), QStringLiteral("黑体"));
    QCOMPARE(loaded.readString("Intest", "LastUserName", ""), QStringLiteral("张三"));

    QVERIFY(IniFile::writeKey(ini, "Intest", "Style", "1"));
    QByteArray expected = before;
    expected.replace("Style=0", "Style=1");
    QCOMPARE(readAll(ini), expected);  // every other byte as it was

    QVERIFY(IniFile::writeKey(ini, "SysPara", "Music", "1"));
    // A new key goes after the last key of its section and gets CRLF, though the line before it
    // ends in a bare LF.
    expected.replace("FontE=" + gb18030("黑体") + "\n", "FontE=" + gb18030("黑体") + "\nMusic=1\r\n");
    QCOMPARE(readAll(ini), expected);

    QVERIFY(IniFile::writeKey(ini, "GameApp", "Speed", "60"));
    // The last line had no line end: the first CRLF closes it, the second leaves a blank line
    // before the new section.
    expected += "\r\n\r\n[GameApp]\r\nSpeed=60\r\n";
    QCOMPARE(readAll(ini), expected);
}

void TestFileFaults::staleTempFilesAreRemoved() {
    QTemporaryDir dir;
    const QString ini = dir.filePath("zimbrel.ini");
    writeAll(ini, "[SysPara]\r\nMusic=1\r\n");
    // A leftover has the settings file's name, a dot and exactly six letters or digits.
    const QStringList stale{"zimbrel.ini.aB3xQ9", "zimbrel.ini.000000"};
    // Near misses: a suffix of three characters, six characters with punctuation among them,
    // another file's leftover, and a suffix of seven.
    const QStringList kept{"zimbrel.ini.bak", "zimbrel.ini.a-b_c.", "record.mdb.aB3xQ9",
                           "zimbrel.ini.aB3xQ9x"};
    for (const QString& name : stale + kept)
        writeAll(dir.filePath(name), "x");
    QCOMPARE(IniFile::load(ini).readInt("SysPara", "Music", 0), 1);
    for (const QString& name : stale)
        QVERIFY2(!QFile::exists(dir.filePath(name)), qPrintable(name));
    for (const QString& name : kept)
        QVERIFY2(QFile::exists(dir.filePath(name)), qPrintable(name));

    // A writer of another copy holds the lock: its temporary file is not touched.
    writeAll(dir.filePath(stale[0]), "x");
    QLockFile other(ini + ".lock");
    QVERIFY(other.tryLock(0));
    // The lock can't be had, so this load must leave the temporary file, which may belong to a
    // write still in progress.
    IniFile::load(ini);
    QVERIFY(QFile::exists(dir.filePath(stale[0])));
    other.unlock();
    QVERIFY(IniFile::writeKey(ini, "SysPara", "Music", "0"));
    QVERIFY(!QFile::exists(dir.filePath(stale[0])));
}

void TestFileFaults::rtfBinaryCountIsClamped_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    // The count is the largest 32-bit integer, so adding it to a position would overflow. Clamped,
    // it passes over the rest of the input and only ab remains.
    QTest::newRow("count past the end") << QByteArray("{\\rtf1 ab\\bin2147483647 cd}") << "ab";
    QTest::newRow("count of many digits")
        << QByteArray("{\\rtf1 ab\\bin99999999999999999999 cd}") << "ab";
    // The single space after bin2 ends the control word, the next two bytes are skipped, and the
    // second space is text: ab cd.
    QTest::newRow("count passes exactly its bytes") << QByteArray("{\\rtf1 ab\\bin2 \x01\x02 cd}")
                                                    << "ab cd";
    // The space still ends the control word but nothing is skipped, hence abcd.
    QTest::newRow("negative count passes nothing") << QByteArray("{\\rtf1 ab\\bin-5 cd}") << "abcd";
}

void TestFileFaults::rtfBinaryCountIsClamped() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QVector<RtfRun> runs;
    ReadRtf(rtf, &runs);
    QCOMPARE(RtfRunsText(runs), text);
}

// The name must arrive as one cell. Were the row split at tabs, the speed and everything after it
// would sit one column too far right.
void TestFileFaults::tabInUserNameStaysInItsCell() {
    QTableWidget grid;
    ApplyGridFormat(&grid, "^序列|<用户姓名|>打字速度|^录入字数|>正确率|^当前时间");
    TestRecord r;
    r.userName = QStringLiteral("张\t三");
    r.speed = "45.50";
    r.wordNums = 120;
    r.rate = "98.00%";
    r.curDate = QDate(2024, 5, 6);
    r.curTime = QTime(8, 9, 10);
    AddGridRow(&grid, RecordRowCells("1", r));
    QCOMPARE(grid.item(1, 1)->text(), QStringLiteral("张\t三"));
    QCOMPARE(grid.item(1, 2)->text(), QStringLiteral("45.50字/分"));
    QCOMPARE(grid.item(1, 3)->text(), QStringLiteral("120"));
    QCOMPARE(grid.item(1, 4)->text(), QStringLiteral("98.00%"));
}

void TestFileFaults::oversizedSettingsFileIsLeftAlone() {
    QTemporaryDir dir;
    const QString ini = dir.filePath("zimbrel.ini");
    const QByteArray head = "[SysPara]\r\nMusic=1\r\n";
    // Filled with blank lines to exactly the largest size allowed, which must still be read.
    const QByteArray small = head + QByteArray(IniFile::kMaxBytes - head.size(), '\n');
    writeAll(ini, small);
    QCOMPARE(IniFile::load(ini).readInt("SysPara", "Music", 0), 1);

    // A file of 150,000 sections under the limit still loads (one entry per key).
    QByteArray many = head;
    // Each section takes at most 21 bytes, so the file stays near 3 MB while the number of entries
    // is large.
    for (int i = 0; i < 150000; ++i)
        many += "[s" + QByteArray::number(i) + "]\r\nk=" + QByteArray::number(i) + "\r\n";
    writeAll(ini, many);
    const IniFile loaded = IniFile::load(ini);
    QCOMPARE(loaded.readInt("SysPara", "Music", 0), 1);
    QCOMPARE(loaded.readInt("s149999", "k", 0), 149999);

    // Eight bytes over the limit.
    const QByteArray huge = small + "[more]\r\n";
    writeAll(ini, huge);
    // The default of 7 differs from the stored 1, so getting 7 proves the file wasn't used.
    QCOMPARE(IniFile::load(ini).readInt("SysPara", "Music", 7), 7);  // read as empty
    // Since such a file reads as empty, writing a key would replace all its content with that key;
    // the write must be refused.
    QVERIFY(!IniFile::writeKey(ini, "SysPara", "Music", "0"));
    QCOMPARE(readAll(ini), huge);
}

void TestFileFaults::twoProcessesKeepEachOthersKeys() {
    QTemporaryDir dir;
    const QString ini = dir.filePath("zimbrel.ini");
    constexpr int kKeys = 40;
    QList<pid_t> children;
    for (int c = 0; c < 2; ++c) {
        const pid_t pid = fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            bool ok = true;
            // The call stands before && ok, so the remaining keys are still written after a
            // failure, and the failure is remembered.
            for (int k = 0; k < kKeys; ++k)
                ok = IniFile::writeKey(ini, "Copy" + QString::number(c), "Key" + QString::number(k),
                                       QString::number(k)) && ok;
            // _exit() keeps the child from going on with the other tests or running the parent's
            // cleanup.
            _exit(ok ? 0 : 1);
        }
        children << pid;
    }
    for (pid_t pid : children) {
        int status = 0;
        QCOMPARE(waitpid(pid, &status, 0), pid);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Read after both children have ended. A lost update would show as a missing key, which gives
    // -1; all 80 must be there.
    const IniFile result = IniFile::load(ini);
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < kKeys; ++k)
            QCOMPARE(result.readInt("Copy" + QString::number(c), "Key" + QString::number(k), -1),
                     qint64(k));
}

void TestFileFaults::oversizedSampleIsNotRead() {
    QTemporaryDir dir;
    const QString big = dir.filePath("big.txt");
    {
        QFile f(big);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(300LL * 1024 * 1024));  // sparse: no disk space taken
    }
    SampleFile file;
    // The file is 300 MB long, so the refusal has to come from its size, before the content is
    // read into memory.
    QVERIFY(!file.open(big));
    QVERIFY(!file.isOpen());

    // The largest sample the test accepts, in Chinese characters with blank lines, opens.
    const QString fit = dir.filePath("fit.txt");
    // This character takes three bytes in UTF-8, so the file is three times kMaxSampleChars plus
    // 100000 bytes and must still fit the byte limit.
    QByteArray text = QString(kMaxSampleChars, QChar(0x4E2D)).toUtf8() + QByteArray(100000, '\n');
    QVERIFY(text.size() <= kMaxSampleFileBytes);
    writeAll(fit, text);
    // The same object is used again, so a refused file must not keep a later one from opening.
    QVERIFY(file.open(fit));
    QVERIFY(file.isOpen());
}

// The grid and picture box tests create widgets, which need a QApplication.
QTEST_MAIN(TestFileFaults)
#include "tst_filefaults.moc"
