// The Wubi table rules: loading, the lookup of one character, the code of a word with its
// radicals, the random character of the games and the drill's random choices.
#include <QtTest>

#include "core/settings.h"
#include "testenv.h"
#include "shell/wubiview.h"
#include "wubicode/wubidata.h"
#include "wubi/wubidrill.h"
#include "wubifixtures.h"

using namespace wubitest;

namespace {

// Entries in the table grammar, with a few irregular ones:
//   吕 a run that repeats a key; 叭 a run broken by a blank; 扩 a code without its split;
//   国 also occurs a second time later with another run (only the first entry counts).
const char kTable[] =
    "中k0h1k0 民n0a1\r\n"
    "吕k0h2k0 叭k0h2 k0 扩rypy\r\n"
    "国l0g0y0i3 甲a1 乙b2 丙c3 丁d4 戊e5\r\n"
    "国xxxx\r\n";

} // namespace

// Checks the table rules against a tiny fixture table, so each expected code can be read off by
// eye. The rules work on shared globals (the Wb86 setting, the table text, the first-level list,
// the per-key lists), and several tests overwrite them. Qt Test runs init before every test
// function and every data row, which puts a known 86 state back, so tests do not depend on their
// order. Lookup results feed the word code, whose radicals are drawn into a box and read back as
// colours. The random choices take their fraction as an argument, so a sweep over 0 to 1 replaces
// chance.
class TestWubiData : public QObject {
    Q_OBJECT
private slots:
    // Only wb86.dat is written here, so a test that wants the 98 version has to add its own file
    // first; the missing-file test relies on its absence.
    void init() {
        m_folder = std::make_unique<TestProgramFolder>(false);
        m_folder->writeFile("wb86.dat", QByteArray(kTable));
        Settings.WuBi.Wb86 = 1;
        QVERIFY(LoadWubiTables());
        // Assigned after the load, so the fixture's list is the one the tests see, whatever the
        // load left in this global.
        Level1Chars = level1();
    }
    // Frees the folder before the next init builds one. With the assignment in init alone, the new
    // folder would be constructed while the old one still existed.
    void cleanup() { m_folder.reset(); }

    // The "untouched" rows fix the contract of the digits argument: it is written only when an
    // entry is found. A found entry without a split, like 扩, does overwrite it, with an empty
    // string, so the two cases can be told apart.
    void lookupReadsTheRun_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("digits");
        QTest::newRow("letters and digits") << "吕" << "khk" << "020";
        QTest::newRow("run broken by a blank") << "叭" << "kh" << "02";
        // The letters and digits of a run are separated: l0g0y0i3 gives lgyi and 0003. A blank
        // ends the run, so 叭k0h2 k0 stops at kh and 02.
        QTest::newRow("code without split") << "扩" << "rypy" << "";
        QTest::newRow("first entry counts") << "国" << "lgyi" << "0003";
        QTest::newRow("first character of a word") << "吕国" << "khk" << "020";
        QTest::newRow("no entry") << "无" << "" << "untouched";
        QTest::newRow("empty text") << "" << "" << "untouched";
    }
    void lookupReadsTheRun() {
        QFETCH(QString, text);
        QFETCH(QString, code);
        QFETCH(QString, digits);
        QString got = QStringLiteral("untouched");
        QCOMPARE(LookupWubiChar(text, &got), code);
        QCOMPARE(got, digits);
    }

    // The word's length decides which keys count. One character gives its whole code; two give two
    // keys each (吕国: kh + lg); three give one, one and two (甲乙国: a + b + lg); four give one each;
    // longer words use characters 1, 2, 3 and the last. A first-level character gives its single
    // key and no radicals, although the table holds the run k0h1k0 for 中.
    void wordCodeAndRadicals_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        // Per slot 0 to 3: "" for empty, else letter and digit of the cell drawn there.
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("first level 中") << "中" << "k" << QStringList{"", "", "", ""};
        QTest::newRow("first level 民") << "民" << "n" << QStringList{"", "", "", ""};
        QTest::newRow("blanks around") << " 中 " << "k" << QStringList{"", "", "", ""};
        QTest::newRow("one character") << "吕" << "khk" << QStringList{"k0", "h2", "k0", ""};
        QTest::newRow("broken run") << "叭" << "kh" << QStringList{"k0", "h2", "", ""};
        QTest::newRow("no split known") << "扩" << "rypy" << QStringList{"", "", "", ""};
        QTest::newRow("two characters") << "吕国" << "khlg" << QStringList{"k0", "h2", "l0", "g0"};
        // Slots belong to places in the word, not to places in the code. The missing first
        // character leaves slots 0 and 1 empty, and 吕 still draws in slots 2 and 3 although its kh
        // now starts the code.
        QTest::newRow("first of two missing") << "无吕" << "kh" << QStringList{"", "", "k0", "h2"};
        QTest::newRow("three characters") << "甲乙国" << "ablg" << QStringList{"a1", "b2", "l0", "g0"};
        QTest::newRow("four characters") << "甲乙丙丁" << "abcd" << QStringList{"a1", "b2", "c3", "d4"};
        QTest::newRow("five characters: 1, 2, 3 and 5") << "甲乙丙丁戊" << "abce"
                                                          << QStringList{"a1", "b2", "c3", "e5"};
        QTest::newRow("missing middle character") << "甲无丙丁" << "acd"
                                                  << QStringList{"a1", "", "c3", "d4"};
        QTest::newRow("nothing known") << "无无" << "" << QStringList{"", "", "", ""};
        QTest::newRow("empty") << "" << "" << QStringList{"", "", "", ""};
    }
    void wordCodeAndRadicals() {
        QFETCH(QString, text);
        QFETCH(QString, code);
        QFETCH(QStringList, cells);
        PictureBox box;
        box.resize(4 * kRadicalCell, kRadicalCell);
        // Something drawn before must be cleared.
        box.drawPixmap(QPoint(0, 0), radicalGrid(), QRect(0, 0, 72, 18));
        const WubiCode result = WubiWordCode(text);
        QCOMPARE(result.code, code);
        ShowRadicals(&box, result.radicals, radicalGrid());
        for (int s = 0; s < 4; ++s) {
            const QColor got = slotColor(box, s);
            // An empty slot must be fully transparent, which also proves that the earlier drawing
            // is gone.
            if (cells[s].isEmpty()) {
                QVERIFY2(got.alpha() == 0, qPrintable(QString("slot %1 not empty").arg(s)));
            } else {
                // The grid has one row per key letter and one column per digit: "h2" is row 7,
                // column 2.
                const int row = cells[s].at(0).unicode() - 'a';
                const int column = cells[s].at(1).unicode() - '0';
                QCOMPARE(got, cellColor(column, row));
            }
        }
    }

    // The per-key lists are indexed by letter minus 'a' and have 25 entries, a to y, as z carries
    // no radicals.
    void loadFillsTheVersionsData() {
        QCOMPARE(LoadedWubiVersion(), 86);
        QCOMPARE(WubiTableText, QString::fromUtf8(kTable));
        QCOMPARE(KeyRhymes.size(), 25);
        QCOMPARE(KeyRhymes.at(0), QStringLiteral("工戈草头右框七"));
        QCOMPARE(RadicalCounts.at(6), 5);           // G, 86
        // A position is the zone times ten plus the place in the zone, both from 1: a is fifth in
        // "gfdsa", zone 1, so 15; x is fifth in "nbvcx", zone 5, so 55.
        QCOMPARE(KeyZonePositions.at(0), 15);       // A
        QCOMPARE(KeyZonePositions.at(23), 55);      // X
        QCOMPARE(ZoneKeys, QStringList({"gfdsa", "hjklm", "trewq", "yuiop", "nbvcx"}));

        m_folder->writeFile("wb98.dat", QByteArray("中k0h0 "));
        Settings.WuBi.Wb86 = 0;
        QVERIFY(LoadWubiTables());
        QCOMPARE(LoadedWubiVersion(), 98);
        QCOMPARE(WubiTableText, QStringLiteral("中k0h0 "));
        QCOMPARE(KeyRhymes.at(0), QStringLiteral("工弋草头右框七"));
        QCOMPARE(RadicalCounts.at(6), 8);           // G, 98
        int total86 = 0, total98 = 0;
        // Summed before the next load, because that load refills the same RadicalCounts with the
        // 86 numbers.
        for (int c : RadicalCounts) total98 += c;
        Settings.WuBi.Wb86 = -1;                    // any non-zero value is the 86 version
        QVERIFY(LoadWubiTables());
        for (int c : RadicalCounts) total86 += c;
        QCOMPARE(total86, 190);
        QCOMPARE(total98, 214);
    }

    // A failed load must leave everything as it was: text, rhymes and lookup still serve the 86
    // data, and the loaded version stays 86 although the setting now asks for 98. Code that needs
    // the version in use must therefore ask LoadedWubiVersion, not the setting.
    void missingFileKeepsTheDataAndTellsTheUser() {
        const QString before = WubiTableText;
        MessageRecorder messages;
        Settings.WuBi.Wb86 = 0;  // no wb98.dat in the folder
        QString error;
        QVERIFY(!LoadWubiTables(&error));
        QCOMPARE(error, QStringLiteral("字根文件不存在"));
        QVERIFY(messages.entries.isEmpty());  // the rule only reports; windows tell
        QVERIFY(!LoadWubiTablesOrTell());
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.entries[0].text, QStringLiteral("字根文件不存在"));
        QCOMPARE(messages.entries[0].title, QStringLiteral("系统提示"));
        QCOMPARE(messages.entries[0].icon, QMessageBox::Critical);
        QCOMPARE(WubiTableText, before);
        QCOMPARE(KeyRhymes.at(0), QStringLiteral("工戈草头右框七"));
        QCOMPARE(LoadedWubiVersion(), 86);
        QCOMPARE(LookupWubiChar("吕", nullptr), QStringLiteral("khk"));
    }

    // Assigning the table text is enough here, without a load, because the choice reads the global
    // text when it is called.
    void randomCharacterForTheGames() {
        // Entries with and without split, and characters outside GB2312 (㐀, 丟) that must
        // never be chosen.
        WubiTableText = QStringLiteral("㐀aaaa 扩rypy\r\n吕k0h2k0 丟gg 国l0g0y0i3\r\n");
        const QMap<QString, QString> codes{{"扩", "rypy"}, {"吕", "khk"}, {"国", "lgyi"}};
        QSet<QString> seen;
        for (int i = 0; i <= 1000; ++i) {
            // The factor keeps the last step, i = 1000, just below 1. Some fractions give no
            // character, and those are skipped; the check on the size of the set makes sure that
            // the sweep still reached all three valid entries.
            const WubiCharChoice c = WubiCharAt(i / 1000.0 * 0.999999);
            if (c.character.isEmpty()) continue;
            QVERIFY2(codes.contains(c.character), qPrintable(c.character));
            QCOMPARE(c.code, codes.value(c.character));
            seen.insert(c.character);
        }
        QCOMPARE(seen.size(), 3);

        // A fixed seed makes the draws the same on every run.
        std::mt19937 engine(7);
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        const WubiCharChoice c = ChooseWubiChar([&] { return uniform(engine); });
        QVERIFY(codes.contains(c.character));

        // With nothing to choose, in a text without Chinese characters or in an empty one, the
        // call must still return, with an empty character, rather than draw for ever.
        WubiTableText = QStringLiteral("abc 123");
        QVERIFY(ChooseWubiChar([&] { return uniform(engine); }).character.isEmpty());
        WubiTableText.clear();
        QVERIFY(ChooseWubiChar([&] { return uniform(engine); }).character.isEmpty());
        // 啊 and 齄 are the first and last characters of the GB2312 range, so both ends are
        // included. The full-width comma is in GB2312 too, but as punctuation.
        QVERIFY(IsGb2312Hanzi(QChar(u'啊')) && IsGb2312Hanzi(QChar(u'齄')));
        QVERIFY(!IsGb2312Hanzi(QChar(u'丟')) && !IsGb2312Hanzi(QChar(u'a')) && !IsGb2312Hanzi(QChar(u'，')));
    }

    // Only a non-zero continue flag together with exactly one digit from 0 to 8 resumes a lesson;
    // everything else starts kind 2. "06" is refused for its length, though it would parse as 6.
    void drillStartingKind_data() {
        QTest::addColumn<int>("continueLast");
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<int>("kind");
        QTest::newRow("resume 6") << 1 << "6" << 6;
        QTest::newRow("resume 0") << 1 << "0" << 0;
        QTest::newRow("resume 8") << 1 << "8" << 8;
        QTest::newRow("no resume") << 0 << "6" << 2;
        QTest::newRow("9") << 1 << "9" << 2;
        QTest::newRow("x") << 1 << "x" << 2;
        QTest::newRow("empty") << 1 << "" << 2;
        QTest::newRow("two digits") << 1 << "06" << 2;
    }
    void drillStartingKind() {
        QFETCH(int, continueLast);
        QFETCH(QString, lesson);
        QFETCH(int, kind);
        QCOMPARE(StartingDrillKind(qint16(continueLast), lesson), kind);
    }

    // The number of possible picks is the item count less the item length. 25 single characters
    // leave 24, so the last, 主, never comes; six two-character words leave 4, indexes 0 to 3.
    // Where that gives zero, the first item is returned, and a list too short for one item gives
    // an empty string.
    void drillChoicesLeaveOutTheLastItems() {
        const QString list = level1();
        QSet<QString> chars;
        for (int i = 0; i < 10000; ++i) chars.insert(ChooseListChar(list, i / 10000.0));
        chars.insert(ChooseListChar(list, 0.9999999));
        QCOMPARE(chars.size(), 24);
        QVERIFY(!chars.contains(QStringLiteral("主")));
        QCOMPARE(ChooseListChar(list, 0.0), QStringLiteral("工"));
        QCOMPARE(ChooseListChar(QStringLiteral("一"), 0.5), QStringLiteral("一"));
        QVERIFY(ChooseListChar(QString(), 0.5).isEmpty());

        // Six two-character words: indexes 0 to 3 only.
        const QString words = QStringLiteral("甲乙丙丁戊己庚辛壬癸子丑");
        QSet<QString> chosen;
        for (int i = 0; i < 10000; ++i) chosen.insert(ChooseListWord(words, 2, i / 10000.0));
        QCOMPARE(chosen, QSet<QString>({"甲乙", "丙丁", "戊己", "庚辛"}));
        // Three-character words from the same text: N = 4, so only index 0.
        QCOMPARE(ChooseListWord(words, 3, 0.99), QStringLiteral("甲乙丙"));
        // No more words than the word length: the first word, never a fault.
        QCOMPARE(ChooseListWord(QStringLiteral("甲乙丙丁"), 2, 0.99), QStringLiteral("甲乙"));
        QVERIFY(ChooseListWord(QStringLiteral("甲"), 2, 0.5).isEmpty());
    }

    void drillRadicalsStayInTheirZone() {
        QSet<int> folding, all;
        for (int i = 0; i < 5000; ++i) {
            const double r = i / 5000.0;
            folding.insert(ChooseRadicalKey(4, r));
            const int key = ChooseRadicalKey(kWubiAllZones, r);
            all.insert(key);
            // The fraction runs from 1.0 down to just over 0.5, so the first round passes exactly
            // 1.0. Even then the number must stay below the key's count, as it names a cell in
            // that key's row.
            const int number = ChooseRadicalNumber(key, 1.0 - r / 2);
            QVERIFY(number >= 0 && number < RadicalCounts.at(key));
        }
        QSet<int> nbvcx;
        for (QChar c : QStringLiteral("nbvcx")) nbvcx.insert(c.unicode() - 'a');
        QCOMPARE(folding, nbvcx);
        QCOMPARE(all.size(), 25);
        // Keys come back as letter minus 'a', while zones follow the keyboard order: the first key
        // of zone 0 is g, so 6 and not 0.
        QCOMPARE(ChooseRadicalKey(0, 0.0), int('g' - 'a'));
    }

    // The answer rule of the drill window: the rhyme and radical drills take their key's
    // lower-case letter, the character and word drills the item itself; surrounding spaces
    // (the input method's full-width one too) do not count and nothing typed is no answer.
    void drillAnswer_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rhymeIndex");
        QTest::addColumn<int>("radicalKey");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("answer");
        // Kept as int because the column is declared as int, which spares registering the enum
        // with the meta-type system.
        const int none = int(WubiAnswer::None), right = int(WubiAnswer::Right),
                  wrong = int(WubiAnswer::Wrong);
        const QString rhyme = QStringLiteral("山由贝，下框几");  // the rhyme of M (index 12)
        QTest::newRow("radical key") << int(DrillRadical) << "g" << -1 << 6 << "" << right;
        QTest::newRow("radical spaces") << int(DrillRadical) << " g\t" << -1 << 6 << "" << right;
        QTest::newRow("radical other key") << int(DrillRadical) << "f" << -1 << 6 << "" << wrong;
        QTest::newRow("radical upper case") << int(DrillRadical) << "G" << -1 << 6 << "" << wrong;
        QTest::newRow("radical twice") << int(DrillRadical) << "gg" << -1 << 6 << "" << wrong;
        QTest::newRow("radical not the rhyme's") << int(DrillRadical) << "a" << 0 << 6 << "" << wrong;
        // The backquote is the character just before 'a', so adding the index -1 to 'a' would
        // produce it. With no key shown, that must not count as a match.
        QTest::newRow("radical none shown") << int(DrillRadical) << "`" << -1 << -1 << "" << wrong;
        QTest::newRow("rhyme key") << int(DrillRhyme) << "m" << 12 << -1 << rhyme << right;
        // The index decides, not the rhyme text: index 0 expects a, even though the text passed is
        // the one for M.
        QTest::newRow("rhyme first key") << int(DrillRhyme) << "a" << 0 << -1 << rhyme << right;
        QTest::newRow("rhyme text") << int(DrillRhyme) << rhyme << 12 << -1 << rhyme << wrong;
        QTest::newRow("rhyme not the radical's") << int(DrillRhyme) << "g" << -1 << 6 << "" << wrong;
        QTest::newRow("rhyme none shown") << int(DrillRhyme) << "`" << -1 << -1 << "" << wrong;
        QTest::newRow("character") << int(DrillLevel1) << "工" << -1 << -1 << "工" << right;
        QTest::newRow("character full-width space") << int(DrillLevel3) << "\u3000工 " << -1 << -1
                                                    << "工" << right;
        QTest::newRow("other character") << int(DrillLevel1) << "地" << -1 << -1 << "工" << wrong;
        QTest::newRow("character's code") << int(DrillLevel1) << "aaaa" << -1 << -1 << "工" << wrong;
        // Both indexes would accept a here, but a character drill looks only at its item.
        QTest::newRow("character's key") << int(DrillLevel1) << "a" << 0 << 0 << "工" << wrong;
        QTest::newRow("word") << int(DrillTwoWords) << "中国" << -1 << -1 << "中国" << right;
        QTest::newRow("part of the word") << int(DrillTwoWords) << "中" << -1 << -1 << "中国" << wrong;
        QTest::newRow("word and more") << int(DrillFourWords) << "中华民族们" << -1 << -1 << "中华民族"
                                       << wrong;
        QTest::newRow("no item") << int(DrillLevel2) << "工" << -1 << -1 << "" << wrong;
        QTest::newRow("nothing") << int(DrillLevel1) << "" << -1 << -1 << "工" << none;
        QTest::newRow("spaces only") << int(DrillRadical) << " \u3000 " << -1 << 6 << "" << none;
        // Empty input is settled first, so it is no answer even without an item, whereas typing
        // something when there is no item is wrong.
        QTest::newRow("nothing, no item") << int(DrillRhyme) << "" << -1 << -1 << "" << none;
    }
    void drillAnswer() {
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(int, rhymeIndex);
        QFETCH(int, radicalKey);
        QFETCH(QString, item);
        QFETCH(int, answer);
        QCOMPARE(int(JudgeWubiAnswer(kind, typed, rhymeIndex, radicalKey, item)), answer);
    }

private:
    // Owned by the fixture and null between tests, from cleanup until the next init.
    std::unique_ptr<TestProgramFolder> m_folder;
};

// Supplies main with the application object, which must exist before any QPixmap or widget is
// made. The .moc include after it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestWubiData)
#include "tst_wubidata.moc"
