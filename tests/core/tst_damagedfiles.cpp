// The core readers given special and damaged files: the byte reader every reader goes
// through, the text reader, and the settings file with its writer.
#include <QtTest>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/inifile.h"
#include "core/settings.h"
#include "core/textfile.h"
#include "damagedfiles.h"
#include "testenv.h"

// Calls that may meet a FIFO run inside FailIfHangs, because opening a FIFO that has no peer can
// block for ever and would stall the whole test run.
class DamagedFilesTest : public QObject {
    Q_OBJECT
private slots:
    void byteReaderTakesRegularFilesOnly();
    void textReaderDecodesEachLineAndUtf16();
    void settingsFileOfEveryDamage();
    void specialSettingsFileStartsOnDefaults();
    void writersLeaveSpecialFilesAlone();
};

namespace {
// Each line is Chinese followed by an ASCII tail, so the tail can still be looked for when a stray
// byte has spoiled the Chinese part.
const QStringList kLines = {QStringLiteral("第一行 first"), QStringLiteral("第二行 second"),
                            QStringLiteral("第三行 third")};
// Passed both to MakeDamagedFile and to the readers, so the over-cap case and the limit under test
// agree.
constexpr qint64 kCap = 4096;

// QFileInfo follows links, so a link is named after its target and a dangling one gives "none". A
// FIFO exists but is neither file nor folder, which leaves "special".
QString kindOf(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() ? QStringLiteral("file") : info.isDir() ? QStringLiteral("dir")
                           : info.exists()                     ? QStringLiteral("special")
                                                               : QStringLiteral("none");
}
} // namespace

void DamagedFilesTest::byteReaderTakesRegularFilesOnly() {
    QTemporaryDir dir;
    for (const DamagedCase& c : kDamagedCases) {
        // One path serves all cases, so MakeDamagedFile has to replace whatever the case before
        // left there, be it a file, a FIFO or a folder.
        const QString path = dir.filePath(QStringLiteral("lesson.txt"));
        MakeDamagedFile(path, c.damage, kLines, kCap);
        // Bad content is no read problem at this level: a stray byte or UTF-16 still gives None,
        // and just the kind of the file and its size can make a read fail.
        const FileProblem expected = c.damage == Damage::Fifo || c.damage == Damage::Folder
                                         ? FileProblem::NotAFile
                                     : c.damage == Damage::OverCap ? FileProblem::TooLarge
                                                                   : FileProblem::None;
        // Filled beforehand, so a failed read is seen to clear the buffer instead of leaving old
        // bytes in it.
        QByteArray bytes("left over");
        FileProblem got = FileProblem::None;
        FailIfHangs(QString::fromUtf8(c.name), [&] { got = ReadFileBytes(path, &bytes, kCap); });
        QVERIFY2(got == expected, c.name);
        if (got != FileProblem::None)
            QVERIFY2(bytes.isEmpty(), c.name);
        QString text;
        FailIfHangs(QString::fromUtf8(c.name), [&] { got = ReadTextFile(path, kCap, &text); });
        QVERIFY2(got == expected, c.name);
    }
    // Through links, and the other things that are no regular file.
    const QString target = dir.filePath(QStringLiteral("target.txt"));
    MakeDamagedFile(target, Damage::Utf16LE, kLines);
    QVERIFY(QFile::link(target, dir.filePath(QStringLiteral("link.txt"))));
    MakeDamagedFile(dir.filePath(QStringLiteral("pipe")), Damage::Fifo, kLines);
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("pipe")), dir.filePath(QStringLiteral("pipelink"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), dir.filePath(QStringLiteral("dangling"))));
    // A link is judged by its target: to a file it reads, to a FIFO it is NotAFile, to nothing it
    // is Missing. /dev/zero has no end, so it has to be refused by its kind. A path below a
    // regular file cannot exist and counts as Missing.
    const struct {
        QString path;
        FileProblem expected;
    } more[] = {
        {dir.filePath(QStringLiteral("link.txt")), FileProblem::None},
        {dir.filePath(QStringLiteral("pipelink")), FileProblem::NotAFile},
        {dir.filePath(QStringLiteral("dangling")), FileProblem::Missing},
        {dir.filePath(QStringLiteral("missing.txt")), FileProblem::Missing},
        {QStringLiteral("/dev/zero"), FileProblem::NotAFile},
        {target + QStringLiteral("/under-a-file.txt"), FileProblem::Missing},
    };
    for (const auto& m : more) {
        QByteArray bytes;
        FileProblem got = FileProblem::None;
        FailIfHangs(m.path, [&] { got = ReadFileBytes(m.path, &bytes, kCap); });
        QVERIFY2(got == m.expected, qPrintable(m.path));
    }
    // Exactly at the cap is still read.
    QFile f(target);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(kCap, 'a'));
    // Closing flushes what QFile has buffered; read before that, the file could seem shorter than
    // the cap.
    f.close();
    QByteArray bytes;
    QVERIFY(ReadFileBytes(target, &bytes, kCap) == FileProblem::None);
    QCOMPARE(bytes.size(), kCap);
}

void DamagedFilesTest::textReaderDecodesEachLineAndUtf16() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("text.txt"));
    for (const Damage d : {Damage::Utf8BadByte, Damage::GbBadByte, Damage::Utf16LE, Damage::Utf16BE}) {
        MakeDamagedFile(path, d, kLines);
        QString text;
        QVERIFY(ReadTextFile(path, kCap, &text, true) == FileProblem::None);
        QStringList lines = text.split(QStringLiteral("\r\n"));
        // Three lines that each end with CR LF split into four parts, the last one empty.
        QCOMPARE(lines.size(), kLines.size() + 1);
        QCOMPARE(lines.takeLast(), QString());
        // The stray byte spoils its own line only; UTF-16 reads back whole.
        for (int i = 0; i < kLines.size(); ++i) {
            // For the two single-byte damages the Chinese part of the bad line is left open and
            // its ASCII tail has to survive; the lines around it must match exactly.
            if (i == kBadByteLine && d != Damage::Utf16LE && d != Damage::Utf16BE)
                QVERIFY2(lines[i].contains(QStringLiteral(" second")), qPrintable(lines[i]));
            else
                QCOMPARE(lines[i], kLines[i]);
        }
        QVERIFY(!LooksBinary(text));
    }
    // The same rules for bytes already read.
    QCOMPARE(DecodeText(QByteArray("\xFF\xFE" "a\0\r\0\n\0", 8)), QStringLiteral("a\r\n"));
    // The length is given because the literal holds NUL bytes. After the mark FE FF, the pairs 00
    // 61, 00 0D and 00 62 give a, CR and b; the mark is not part of the text, and the lone CR
    // stays.
    QCOMPARE(DecodeTextByLine(QByteArray("\xFE\xFF\0a\0\r\0b", 8)), QStringLiteral("a\rb"));
    // A lone last byte of a UTF-16 file is a broken character, not a lost one.
    QCOMPARE(DecodeText(QByteArray("\xFF\xFE" "a\0b", 5)), QStringLiteral("a") + QChar(0xFFFD));
    // Control characters such as 3, 4 and NUL make a text look binary, while the tab, CR and LF of
    // ordinary text below do not.
    QVERIFY(LooksBinary(DecodeText(QByteArray("PK\3\4\0\0", 6))));
    QVERIFY(!LooksBinary(QStringLiteral("tab\there\r\n")));
}

// Loads each damaged file and writes one new key to it. A readable file takes the key and keeps
// its old values; any other refuses the write and stays as it was.
void DamagedFilesTest::settingsFileOfEveryDamage() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zimbrel.ini"));
    const QStringList lines = {QStringLiteral("[SysPara]"), QStringLiteral("FontC=宋体"),
                               QStringLiteral("Music=1")};
    for (const DamagedCase& c : kDamagedCases) {
        // IniFile::load takes no cap, so the over-cap file is built against the limit of IniFile
        // itself.
        MakeDamagedFile(path, c.damage, lines, IniFile::kMaxBytes);
        // Kind and size are noted before the write, as the refused cases are compared with them
        // afterwards.
        const QString kindBefore = kindOf(path);
        const qint64 sizeBefore = QFileInfo(path).size();
        IniFile ini;
        bool written = false;
        FailIfHangs(QString::fromUtf8(c.name), [&] {
            ini = IniFile::load(path);
            written = IniFile::writeKey(path, QStringLiteral("Intest"), QStringLiteral("Style"),
                                        QStringLiteral("1"));
        });
        const bool readable = c.damage != Damage::Fifo && c.damage != Damage::Folder
                              && c.damage != Damage::OverCap;
        QVERIFY2(written == readable, c.name);
        QCOMPARE(kindOf(path), kindBefore);
        if (!readable) {
            QVERIFY2(!ini.value(QStringLiteral("SysPara"), QStringLiteral("Music")), c.name);
            QCOMPARE(QFileInfo(path).size(), sizeBefore);  // left as it was
            continue;
        }
        // What was there reads back after the write, which is UTF-8 from now on.
        const IniFile after = IniFile::load(path);
        QCOMPARE(after.value(QStringLiteral("Intest"), QStringLiteral("Style")), QStringLiteral("1"));
        // These two hold none of the setting lines, so the new key is all there is to check.
        if (c.damage == Damage::Empty || c.damage == Damage::Binary)
            continue;
        // The stray byte falls in the FontC line, so Music has to survive in each remaining case,
        // both before and after the write. FontC itself is compared for the UTF-16 files alone.
        QCOMPARE(ini.readInt(QStringLiteral("SysPara"), QStringLiteral("Music"), 0), 1);
        QCOMPARE(after.readInt(QStringLiteral("SysPara"), QStringLiteral("Music"), 0), 1);
        if (c.damage == Damage::Utf16LE || c.damage == Damage::Utf16BE) {
            QCOMPARE(ini.readString(QStringLiteral("SysPara"), QStringLiteral("FontC"), QString()),
                     QStringLiteral("宋体"));
            // Looks at the raw bytes, because load would decode UTF-16 as well and so hide a file
            // that kept its old encoding. The six bytes are 宋体 in UTF-8.
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(f.readAll().contains("FontC=\xE5\xAE\x8B\xE4\xBD\x93"));
        }
    }
}

void DamagedFilesTest::specialSettingsFileStartsOnDefaults() {
    // A FIFO or a folder named zimbrel.ini: the program starts on its defaults, as with an
    // unreadable file, and its settings changes leave the thing there alone.
    for (const Damage d : {Damage::Fifo, Damage::Folder}) {
        TestProgramFolder folder(false);
        MakeDamagedFile(folder.file(QStringLiteral("zimbrel.ini")), d, {});
        FailIfHangs(QStringLiteral("start-up"), [] {
            // Settings is global, so it is reset first; a value left from earlier could otherwise
            // pass for a default.
            Settings = SettingsRecord();
            LoadSettings();
            WriteSetting(QStringLiteral("SysPara"), QStringLiteral("Music"), qint64(0));
        });
        QCOMPARE(Settings.SysPara.Music, SettingsRecord().SysPara.Music);
        QCOMPARE(kindOf(folder.file(QStringLiteral("zimbrel.ini"))),
                 d == Damage::Fifo ? QStringLiteral("special") : QStringLiteral("dir"));
    }
}

void DamagedFilesTest::writersLeaveSpecialFilesAlone() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    for (const Damage d : {Damage::Fifo, Damage::Folder}) {
        MakeDamagedFile(path, d, {});
        const QString kind = kindOf(path);
        // Starts as true, so the check below passes only if WriteTextFile itself returned false.
        bool written = true;
        FailIfHangs(QStringLiteral("write"), [&] { written = WriteTextFile(path, QStringLiteral("x")); });
        QVERIFY(!written);
        QCOMPARE(kindOf(path), kind);
    }
}

QTEST_MAIN(DamagedFilesTest)
#include "tst_damagedfiles.moc"
