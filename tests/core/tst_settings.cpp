// The settings store: reading rules, writing, damaged files.
#include <QFile>
#include <QtTest>

#include "core/apppaths.h"
#include "core/inifile.h"
#include "core/settings.h"
#include "core/textfile.h"
#include "testenv.h"

// Drives the settings store from file to record and back: a test makes a fresh program folder,
// usually puts an ini file in it, and compares the global Settings or the file's own text.
// Settings and IniPath are shared globals, so TestProgramFolder comes before any other step to
// point IniPath at that folder. WriteSetting is given names but no field, so LoadSettings must run
// before its result is compared; StoreSetting takes the field itself and changes it along with the
// file.
class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void defaultsWithoutFile();
    void everyKeyIsReadIntoItsField();
    void storeSetsFieldAndWritesKey();
    void readingRules_data();
    void readingRules();
    void writeReplacesAppendsAndCreates();
    void writeKeepsOtherLinesAndChineseText();
    void failedWriteKeepsOldFile();
    void failedWriteIsLogged_data();
    void failedWriteIsLogged();
    void damagedFilesStillLoad();
    void gb18030FileIsRead();
};

// A field of Settings named "Section.Key", as its text.
static QString fieldText(const QString& field) {
    for (const SettingKey& k : SettingKeys())
        if (field == QLatin1String(k.section) + '.' + QLatin1String(k.key))
            return k.text(Settings);
    // A name missing from the table gives "?", which is no row's expected text, so a misspelt name
    // fails the comparison.
    return "?";
}

void SettingsTest::defaultsWithoutFile() {
    TestProgramFolder folder(false);
    QCOMPARE(IniPath, folder.file("zimbrel.ini"));
    QCOMPARE(Settings.WuBi.Wb86, qint16(1));
    QCOMPARE(Settings.Intest.Style, qint16(0));
    QCOMPARE(Settings.EngChar.Lesson, QString("0.txt"));
    QCOMPARE(Settings.SysPara.Music, qint16(0));
    QCOMPARE(Settings.SysPara.MusicEffect, qint16(1));
    QCOMPARE(Settings.SysPara.MusicKey, qint16(1));
    QCOMPARE(Settings.Intest.LastUserName, QString("Tovi"));
    QCOMPARE(Settings.SysPara.FontC, QString("宋体"));
    QCOMPARE(Settings.Intest.CursorTip, QString("1"));
    QCOMPARE(Settings.GameMou.OverTime, qint16(6));
    QCOMPARE(Settings.GameFrog.Lesson, QString("0.txt"));
    QVERIFY(!QFile::exists(IniPath));  // loading never writes
    for (const SettingKey& k : SettingKeys()) {
        // The table's default is held against both the global record and a newly built one, so a
        // default changed in only one place fails here.
        QString expected = QString::fromUtf8(k.defaultValue);
        QCOMPARE(k.text(Settings), expected);
        QCOMPARE(k.text(SettingsRecord()), expected);
    }
}

// Each key gets a value of its own in the file: every field must receive its own key's value,
// so a row of the table pointing at the wrong field shows here.
void SettingsTest::everyKeyIsReadIntoItsField() {
    TestProgramFolder folder(false);
    QByteArray ini;
    QString lastSection;
    int n = 0;
    QHash<QString, QString> expected;
    QSet<const void*> fields;
    for (const SettingKey& k : SettingKeys()) {
        // A header goes out only when the section changes, so the table must keep a section's keys
        // together. A second run would get a second header, and since only the first of two equal
        // sections is read, its keys would not arrive.
        if (lastSection != k.section)
            ini += "[" + QByteArray(k.section) + "]\r\n";
        lastSection = k.section;
        // Numbers run 100, 101, 102 and so on. A one-character field gets a letter instead: n = 0
        // gives B, n = 19 gives U, and n = 20 gives B again.
        const QString value = k.read == SettingRead::FirstChar ? QString(QChar(u'B' + n % 20)) : QString::number(100 + n);
        ini += QByteArray(k.key) + "=" + value.toUtf8() + "\r\n";
        expected.insert(QLatin1String(k.section) + '.' + QLatin1String(k.key), value);
        const void* field = std::visit([](auto* p) -> const void* { return p; }, k.field(Settings));
        fields.insert(field);
        // The lookup must return the table's own row, so the loop has to bind k by reference; a
        // copy would have another address.
        QCOMPARE(FindSettingKey(field), &k);
        ++n;
    }
    QCOMPARE(fields.size(), n);  // no two keys share a field
    QCOMPARE(expected.size(), n);  // no key is listed twice
    folder.writeFile("zimbrel.ini", ini);
    LoadSettings();
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(fieldText(it.key()), it.value());
}

void SettingsTest::storeSetsFieldAndWritesKey() {
    TestProgramFolder folder(false);
    StoreSetting(Settings.GameMou.OverTime, 9);
    StoreSetting(Settings.EngWord.Lesson, QString("4.txt"));
    // The third argument sets the section name used in the file. The load below still fills
    // Intest.Style, because section names match in any case.
    StoreSetting(Settings.Intest.Style, 1, "InTest");
    // CurWord already holds 1, so this call returns false. 70000 differs from it, and is too big
    // for a 16-bit field.
    QVERIFY(!StoreSettingIfChanged(Settings.EngWord.CurWord, 1));
    QVERIFY(StoreSettingIfChanged(Settings.EngWord.CurWord, 70000));
    QCOMPARE(Settings.GameMou.OverTime, qint16(9));
    QFile f(IniPath);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    QVERIFY(text.contains("[GameMou]\r\nOverTime=9\r\n"));
    QVERIFY(text.contains("[InTest]\r\nStyle=1\r\n"));
    QVERIFY(!text.contains("[EngWord]\r\nLesson=4.txt\r\nCurWord=1"));  // unchanged: not written
    // Put back to the defaults, so the values compared below can only come from the file.
    Settings = SettingsRecord();
    LoadSettings();
    QCOMPARE(Settings.EngWord.Lesson, QString("4.txt"));
    QCOMPARE(Settings.EngWord.CurWord, 70000);
    QCOMPARE(Settings.Intest.Style, qint16(1));
}

// Each row: file text, then a check expressed as field name and expected text.
void SettingsTest::readingRules_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    const QByteArray long300 = QByteArray(300, 'n');
    QTest::newRow("InTest spelling") << QByteArray("[InTest]\r\nStyle=1\r\nCursorTip=0\r\n") << "Intest.Style" << "1";
    QTest::newRow("InTest cursor tip") << QByteArray("[InTest]\r\nCursorTip=0\r\n") << "Intest.CursorTip" << "0";
    QTest::newRow("cursor tip as number") << QByteArray("[Intest]\r\nCursorTip=7abc\r\n") << "Intest.CursorTip" << "7";
    QTest::newRow("key case") << QByteArray("[wubi]\r\nwb86=0\r\n") << "WuBi.Wb86" << "0";
    QTest::newRow("wb86 -1") << QByteArray("[WuBi]\r\nWb86=-1\r\n") << "WuBi.Wb86" << "-1";
    QTest::newRow("StartChar first letter") << QByteArray("[EngWord]\r\nStartChar=XYZ\r\n") << "EngWord.StartChar" << "X";
    // A number too big for 16 bits becomes 0. It is not wrapped (70000 - 65536 = 4464), not held
    // at 32767, and not replaced by the default of 50.
    QTest::newRow("int16 overflow") << QByteArray("[GameApp]\r\nSpeed=70000\r\n") << "GameApp.Speed" << "0";
    QTest::newRow("int16 negative overflow") << QByteArray("[GameApp]\r\nSpeed=-40000\r\n") << "GameApp.Speed" << "0";
    QTest::newRow("digits then letters") << QByteArray("[GameApp]\r\nSpeed=42km\r\n") << "GameApp.Speed" << "42";
    QTest::newRow("not a number") << QByteArray("[GameApp]\r\nSpeed=fast\r\n") << "GameApp.Speed" << "0";
    // An empty number counts as absent and gives the default, while text with no leading digits
    // counts as 0.
    QTest::newRow("empty number gives default") << QByteArray("[GameApp]\r\nSpeed=\r\n") << "GameApp.Speed" << "50";
    QTest::newRow("blanks around number") << QByteArray("[GameApp]\r\nSpeed =  33  \r\n") << "GameApp.Speed" << "33";
    QTest::newRow("int32 big") << QByteArray("[EngArt]\r\nCurWord=100000\r\n") << "EngArt.CurWord" << "100000";
    QTest::newRow("empty name is empty") << QByteArray("[Intest]\r\nLastUserName=\r\n") << "Intest.LastUserName" << "";
    QTest::newRow("name trimmed") << QByteArray("[Intest]\r\nLastUserName=  张三  \r\n") << "Intest.LastUserName" << "张三";
    QTest::newRow("300 bytes cut to 254") << ("[Intest]\r\nLastUserName=" + long300 + "\r\n") << "Intest.LastUserName" << QString(254, 'n');
    // The limit counts UTF-8 bytes, and this character takes 3. 84 of them fill 252 bytes; an 85th
    // would need 255, over the limit of 254, so it is dropped whole.
    QTest::newRow("cut on a character boundary") << ("[Intest]\r\nLastUserName=" + QString(100, u'键').toUtf8() + "\r\n")
                                                 << "Intest.LastUserName" << QString(84, u'键');
    QTest::newRow("first duplicate key wins") << QByteArray("[GameMou]\r\nSpeed=7\r\nSpeed=9\r\n") << "GameMou.Speed" << "7";
    // The second section is ignored even for a key the first one lacks, so CharNums stays at its
    // default of 5.
    QTest::newRow("first duplicate section wins") << QByteArray("[GameMou]\r\nSpeed=7\r\n[GameMou]\r\nCharNums=3\r\n") << "GameMou.CharNums" << "5";
    QTest::newRow("LF only file") << QByteArray("[SysPara]\nMusic=1\n") << "SysPara.Music" << "1";
}

void SettingsTest::readingRules() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    TestProgramFolder folder(false);
    folder.writeFile("zimbrel.ini", ini);
    LoadSettings();
    QCOMPARE(fieldText(field), expected);
}

void SettingsTest::writeReplacesAppendsAndCreates() {
    TestProgramFolder folder(false);
    WriteSetting("WuBi", "Wb86", qint64(0));            // creates the file
    WriteSetting("WuBi", "Lesson", "3");                 // appends to the section
    WriteSetting("Intest", "LastUserName", "李四");       // appends a section
    // This must change the existing line. A second Wb86 line would lose on reading, where the
    // first duplicate wins, and the value would load as 0 instead of -1.
    WriteSetting("wubi", "WB86", qint64(-1));            // replaces in place, any case
    LoadSettings();
    QCOMPARE(Settings.WuBi.Wb86, qint16(-1));
    QCOMPARE(Settings.WuBi.Lesson, QString("3"));
    QCOMPARE(Settings.Intest.LastUserName, QString("李四"));
    QString text;
    QFile f(IniPath);
    QVERIFY(f.open(QIODevice::ReadOnly));
    text = QString::fromUtf8(f.readAll());
    QCOMPARE(text.count("Wb86", Qt::CaseInsensitive), 1);
    QVERIFY(text.indexOf("Lesson=3") < text.indexOf("[Intest]"));
}

void SettingsTest::writeKeepsOtherLinesAndChineseText() {
    TestProgramFolder folder(false);
    folder.writeFile("zimbrel.ini", "; my notes\r\n[SysPara]\r\nFontC=楷体\r\nMusic=0\r\n\r\n[EngArt]\r\nLesson=5\r\n");
    WriteSetting("SysPara", "Music", qint64(1));
    // FontE is new and must go in ahead of the next header; below [EngArt] it would be read as a
    // key of that section.
    WriteSetting("SysPara", "FontE", "Courier New");
    LoadSettings();
    QCOMPARE(Settings.SysPara.FontC, QString("楷体"));
    QCOMPARE(Settings.SysPara.Music, qint16(1));
    QCOMPARE(Settings.EngArt.Lesson, QString("5"));
    QFile f(IniPath);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    QVERIFY(text.startsWith("; my notes\r\n"));
    QVERIFY(text.indexOf("FontE=Courier New") < text.indexOf("[EngArt]"));
}

void SettingsTest::failedWriteKeepsOldFile() {
    TestProgramFolder folder(false);
    // Music is 0 by default, so the 1 expected at the end rules out a lost file as well as a
    // changed one.
    folder.writeFile("zimbrel.ini", "[SysPara]\r\nMusic=1\r\n");
    {
        // The disk fills up while the new file is written.
        const auto diskFull = ScopedAnswers(WriteFailureAnswers(), [](const QString&) { return true; });
        WriteSetting("SysPara", "Music", qint64(0));
    }
    LoadSettings();
    QCOMPARE(Settings.SysPara.Music, qint16(1));
}

void SettingsTest::failedWriteIsLogged_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<QString>("warning");
    // plain.txt is an ordinary file, so nothing can be created below it. The pattern must match
    // the whole message, with .* standing for the folder's path.
    QTest::newRow("folder is a file")
        << "plain.txt/zimbrel.ini" << false
        << R"(^setting \[SysPara\] Music not written to .*/plain\.txt/zimbrel\.ini: .*/plain\.txt is not a folder$)";
    QTest::newRow("disk full") << "zimbrel.ini" << true
                               << R"(^could not write .*/zimbrel\.ini: the write failed$)";
}

void SettingsTest::failedWriteIsLogged() {
    QFETCH(QString, file);
    QFETCH(bool, diskFull);
    QFETCH(QString, warning);
    TestProgramFolder folder(false);
    folder.writeFile("plain.txt", "a file, not a folder");
    folder.writeFile("zimbrel.ini", "[SysPara]\r\nMusic=1\r\n");
    {
        const auto writes = ScopedAnswers(WriteFailureAnswers(), [diskFull](const QString&) { return diskFull; });
        IniPath = folder.file(file);
        // Has to come before the write. Qt Test then drops the matching message, and fails the
        // test if it never arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        WriteSetting("SysPara", "Music", qint64(0));
    }
    // A write that succeeds says nothing.
    QTest::failOnWarning(QRegularExpression("."));
    // IniPath outlives the block above, so it is set back by hand. The file still holds 1, so the
    // 0 loaded below shows that this write arrived.
    IniPath = folder.file("zimbrel.ini");
    WriteSetting("SysPara", "Music", qint64(0));
    LoadSettings();
    QCOMPARE(Settings.SysPara.Music, qint16(0));
}

void SettingsTest::damagedFilesStillLoad() {
    TestProgramFolder folder(false);
    static const char raw[] = "\x00\xff\xfe binary \x01\x02 [\r\nno equals here\r\n=novalue\r\n[SysPara\r\nMusic=1\r\n";
    // The bytes start with a NUL, so without a length the array would come out empty. The minus
    // one leaves out the literal's closing NUL.
    const QByteArray junk(raw, sizeof(raw) - 1);
    QByteArray big;
    // Over 5 MB, with 500 section names used 400 times each. Speed stands behind it all, so
    // reading has to reach the end.
    for (int i = 0; i < 200000; ++i)
        big += "[S" + QByteArray::number(i % 500) + "]\r\nkey" + QByteArray::number(i) + "=" + QByteArray(8, 'x') + "\r\n";
    folder.writeFile("zimbrel.ini", junk + big + "[GameApp]\r\nSpeed=77\r\n");
    LoadSettings();
    QCOMPARE(Settings.SysPara.Music, qint16(1));  // an unclosed header still names its section
    QCOMPARE(Settings.GameApp.Speed, qint16(77));
    // The key must be replaced where it stands; a second [GameApp] added at the end would be
    // ignored and 77 would load again.
    WriteSetting("GameApp", "Speed", qint64(12));
    LoadSettings();
    QCOMPARE(Settings.GameApp.Speed, qint16(12));
}

void SettingsTest::gb18030FileIsRead() {
    TestProgramFolder folder(false);
    QStringEncoder gb("GB18030");
    // Only the value needs encoding, because ASCII has the same bytes in GB18030. The default font
    // is 宋体, so 黑体 must come from the file.
    folder.writeFile("zimbrel.ini", "[SysPara]\r\nFontC=" + QByteArray(gb.encode(QString("黑体"))) + "\r\n");
    LoadSettings();
    QCOMPARE(Settings.SysPara.FontC, QString("黑体"));
}

QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
