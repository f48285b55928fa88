// The shipped Wubi data: both code tables, the built-in lists, the radical charts and the
// pictures agree with each other and with the rules that read them.
#include <QtTest>

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include "services/picturelib.h"
#include "core/picturebox.h"
#include "core/settings.h"
#include "testenv.h"
#include "shell/wubiview.h"
#include "wubicode/wubidata.h"

namespace {

// Every character of the two levels of GB2312.
QString gb2312Hanzi() {
    QByteArray bytes;
    for (int lead = 0xB0; lead <= 0xF7; ++lead)
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            if (lead == 0xD7 && trail > 0xF9) continue;
            bytes.append(char(lead)).append(char(trail));
        }
    return QStringDecoder("GB18030").decode(bytes);
}

// The zone order of the keys: G F D S A, H J K L M, T R E W Q, Y U I O P, N B V C X.
int zoneRank(QChar key) { return QStringLiteral("gfdsahjklmtrewqyuiopnbvcx").indexOf(key); }

struct Sizes {
    int level1, level2, level3, level4, two, three, four;
    const char16_t* level2Start;
    const char16_t* twoStart;
    const char16_t* threeStart;
    const char16_t* fourStart;
};

} // namespace

class TestWubiShipped : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        m_folder = std::make_unique<TestProgramFolder>(true);
        m_folder->copyFromProgram("wb86.dat");
        m_folder->copyFromProgram("wb98.dat");
    }

    void tables_data() {
        QTest::addColumn<int>("wb86");
        QTest::newRow("86") << 1;
        QTest::newRow("98") << 0;
    }
    void tables() {
        QFETCH(int, wb86);
        Settings.WuBi.Wb86 = qint16(wb86);
        MessageRecorder messages;
        QVERIFY(LoadWubiTables());
        QVERIFY(messages.entries.isEmpty());

        // Grammar: a head, then one to four code letters, each with or without its digit.
        static const QRegularExpression entry(QStringLiteral("^([^\\x00-\\x7f])((?:[a-y][0-9]?){1,4})$"));
        QHash<QChar, QString> codes;
        const QStringList tokens = WubiTableText.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        for (const QString& token : tokens) {
            const auto m = entry.match(token);
            QVERIFY2(m.hasMatch(), qPrintable("bad entry: " + token));
            const QChar head = m.captured(1).at(0);
            QVERIFY2(!codes.contains(head), qPrintable(QString("twice: ") + head));
            QString letters, digits;
            for (QChar c : m.captured(2)) {
                if (c.isDigit()) {
                    // The digit names a cell of the key's row in the radical picture.
                    const int key = letters.back().unicode() - 'a';
                    QVERIFY2(c.unicode() - '0' < RadicalCounts.at(key), qPrintable(token));
                    digits += c;
                } else {
                    letters += c;
                }
            }
            codes.insert(head, letters);
            // The lookup reads the same code.
            QString gotDigits;
            QCOMPARE(LookupWubiChar(QString(head), &gotDigits), letters);
            QCOMPARE(gotDigits, digits);
        }
        const QString all = gb2312Hanzi();
        QCOMPARE(all.size(), 6763);
        for (QChar c : all) QVERIFY2(codes.contains(c), qPrintable(QString("missing ") + c));

        // The first-level characters in key order; the second-level ones in zone order of
        // their first two keys, one per pair; every list item has a code.
        QCOMPARE(Level1Chars, QStringLiteral("工了以在有地一上不是中国同民为这我的要和产发人经主"));
        int lastPair = -1;
        for (QChar c : Level2Chars) {
            const QString code = codes.value(c);
            QVERIFY2(code.size() >= 2, qPrintable(QString(c)));
            const int pair = zoneRank(code.at(0)) * 25 + zoneRank(code.at(1));
            QVERIFY2(pair > lastPair, qPrintable(QString("order or repeat at ") + c));
            lastPair = pair;
        }
        for (const QString& list : {Level3Chars, Level4Chars, TwoCharWords, ThreeCharWords, FourCharWords})
            for (QChar c : list) QVERIFY2(codes.contains(c), qPrintable(QString("no code: ") + c));

    }

    void listSizes_data() { tables_data(); }
    void listSizes() {
        QFETCH(int, wb86);
        Settings.WuBi.Wb86 = qint16(wb86);
        QVERIFY(LoadWubiTables());
        const Sizes s = wb86
            ? Sizes{25, 604, 1000, 375, 515, 130, 33, u"五于天末开下理事画现玫珠表珍列",
                    u"茶具荡漾东风范畴工业工艺共同恭喜", u"工商业世界观基本功劳动者董事长",
                    u"东施效颦工作人员劳民伤财莫名其妙"}
            : Sizes{25, 611, 1000, 375, 501, 170, 201, u"五于天末开下理事画现表珍玉与妻",
                    u"游客比分不灵点燃来函年份较长后续", u"总人口商检局污染物最低点新发现",
                    u"政治问题开放城市第二阶段革命斗争"};
        // The second-level list holds every two-key short code of the version's own table, so
        // its size is the table's (near the classic count), and its head is the classic one
        // as far as the tables agree with it.
        QVERIFY2(qAbs(Level2Chars.size() - s.level2) <= 15, qPrintable(QString::number(Level2Chars.size())));
        QVERIFY(Level2Chars.startsWith(QString::fromUtf16(s.level2Start).left(wb86 ? 15 : 10)));
        QCOMPARE(Level3Chars.size(), s.level3);
        QVERIFY(Level3Chars.startsWith(QStringLiteral("挨癌蔼碍隘暧鞍按案昂")));
        QCOMPARE(Level4Chars.size(), s.level4);
        QVERIFY(Level4Chars.startsWith(QStringLiteral("矮岸饱辈贝逼毙壁婊飑")));
        QCOMPARE(TwoCharWords.size(), s.two * 2);
        QVERIFY(TwoCharWords.startsWith(QString::fromUtf16(s.twoStart)));
        QCOMPARE(ThreeCharWords.size(), s.three * 3);
        QVERIFY(ThreeCharWords.startsWith(QString::fromUtf16(s.threeStart)));
        QCOMPARE(FourCharWords.size(), s.four * 4);
        QVERIFY(FourCharWords.startsWith(QString::fromUtf16(s.fourStart)));
    }

    void radicalChartsAndPictures_data() { tables_data(); }
    void radicalChartsAndPictures() {
        QFETCH(int, wb86);
        Settings.WuBi.Wb86 = qint16(wb86);
        QVERIFY(LoadWubiTables());
        QFile chart(QStringLiteral(JIANTU_SOURCE_DIR "/tools/wubi/data/radicals%1.txt")
                        .arg(wb86 ? 86 : 98));
        QVERIFY(chart.open(QIODevice::ReadOnly | QIODevice::Text));
        int rows = 0;
        for (const QString& line : QString::fromUtf8(chart.readAll()).split('\n')) {
            const QStringList parts = line.trimmed().split(' ', Qt::SkipEmptyParts);
            if (parts.isEmpty() || parts[0].startsWith('#')) continue;
            const int key = parts[0].at(0).toLower().unicode() - 'a';
            QCOMPARE(parts.size() - 1, RadicalCounts.at(key));
            ++rows;
        }
        QCOMPARE(rows, 25);

        const QString v = wb86 ? "86" : "98";
        QCOMPARE(FormPicture("radicalgrid" + v).size(), QSize(180, 450));
        QCOMPARE(FormPicture("wubikeys" + v).size(), QSize(625, 225));
    }

    // The keyboard pictures: every radical stays inside its key, and each zone has the colour
    // that the help document's keyboard figure gives it.
    void keyboardPictures_data() { tables_data(); }
    void keyboardPictures() {
        QFETCH(int, wb86);
        const QImage keys = FormPicture(wb86 ? "wubikeys86" : "wubikeys98").toImage();
        QCOMPARE(keys.size(), QSize(625, 225));
        // Key rectangles as the picture lays them out: three rows of 57 x 58 keys, 61 apart.
        struct Row { const char* keys; int x, y; };
        const Row rows[] = {{"qwertyuiop", 6, 36}, {"asdfghjkl", 20, 98}, {"xcvbnm", 95, 160}};
        auto lum = [](QColor c) { return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue(); };
        QHash<QChar, QRect> rects;
        for (const Row& row : rows)
            for (int i = 0; row.keys[i]; ++i)
                rects.insert(QChar(row.keys[i]), QRect(row.x + i * 61, row.y, 57, 58));
        for (auto it = rects.cbegin(); it != rects.cend(); ++it) {
            const QRect r = it.value();
            // The ring 1 to 2 pixels inside the border holds no radical ink (the rounded
            // corners are left out).
            for (int d = 1; d <= 2; ++d)
                for (int t = 6; t < 52; ++t) {
                    const QPoint ring[] = {{r.left() + d, r.top() + t}, {r.right() - d, r.top() + t},
                                           {r.left() + t, r.top() + d}, {r.left() + t, r.bottom() - d}};
                    for (const QPoint& pt : ring)
                        QVERIFY2(lum(keys.pixelColor(pt)) >= 70,
                                 qPrintable(QString("ink at the edge of key %1 at %2,%3")
                                                .arg(it.key().toUpper()).arg(pt.x()).arg(pt.y())));
                }
        }

        QFile help(QStringLiteral(JIANTU_SOURCE_DIR "/assets/program/typeless.html"));
        QVERIFY(help.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(help.readAll());
        const char16_t* zones[] = {u"横区", u"竖区", u"撇区", u"捺区", u"折区"};
        const char keyOfZone[] = {'g', 'h', 't', 'y', 'n'};
        for (int z = 0; z < 5; ++z) {
            const QRegularExpression legend(QStringLiteral("background:(#[0-9a-fA-F]{6})\"></i>") +
                                            QString::fromUtf16(zones[z]));
            const auto m = legend.match(html);
            QVERIFY2(m.hasMatch(), qPrintable(QString::fromUtf16(zones[z])));
            const QColor want(m.captured(1));
            // The mean of the key's light pixels (the radicals and the letter left out).
            const QRect r = rects.value(QChar(keyOfZone[z])).adjusted(4, 4, -4, -4);
            double sum[3] = {0, 0, 0};
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QColor c = keys.pixelColor(x, y);
                    if (lum(c) < 180) continue;
                    sum[0] += c.red(); sum[1] += c.green(); sum[2] += c.blue();
                    ++n;
                }
            QVERIFY(n > 200);
            const QColor got(qRound(sum[0] / n), qRound(sum[1] / n), qRound(sum[2] / n));
            const int diff = qMax(qAbs(got.red() - want.red()),
                                  qMax(qAbs(got.green() - want.green()), qAbs(got.blue() - want.blue())));
            QVERIFY2(diff <= 16, qPrintable(QString("%1: picture %2, help %3")
                                               .arg(QString::fromUtf16(zones[z]), got.name(), want.name())));
        }
    }

    void wordShowsItsRadicals_data() { tables_data(); }
    void wordShowsItsRadicals() {
        QFETCH(int, wb86);
        Settings.WuBi.Wb86 = qint16(wb86);
        QVERIFY(LoadWubiTables());
        const QPixmap grid = FormPicture(wb86 ? "radicalgrid86" : "radicalgrid98");
        // The code display of a word shows its code and one radical cell per letter.
        PictureBox box;
        box.resize(4 * kRadicalCell, kRadicalCell);
        const WubiCode code = WubiWordCode(QStringLiteral("中国"));
        QCOMPARE(code.code, QStringLiteral("khlg"));
        ShowRadicals(&box, code.radicals, grid);
        const QImage drawn = box.image().toImage();
        for (int slot = 0; slot < 4; ++slot) {
            bool inked = false;
            for (int y = 0; y < kRadicalCell && !inked; ++y)
                for (int x = 0; x < kRadicalCell && !inked; ++x)
                    inked = drawn.pixelColor(slot * kRadicalCell + x, y).alpha() != 0;
            QVERIFY2(inked, qPrintable(QString("no radical in slot %1").arg(slot)));
        }
    }

    // Splits a teacher's audit found wrong, one row per rule and family: the radicals that the
    // table's digits name in the version's chart, in code order ("-" for a letter without one).
    void auditedSplits_data() {
        QTest::addColumn<int>("wb86");
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("radicals");
        const struct { int wb86; const char16_t* ch; const char16_t* radicals; } rows[] = {
            // 98: 马 as a part is the horse without its bottom stroke, and that stroke.
            {0, u"驻", u"[mati] 一 丶 王"}, {0, u"骂", u"口 口 [mati] 一"}, {0, u"骇", u"[mati] 一 亠 人"},
            // 98: the body of 牛 is 丰; 失 is 丿 and 夫; 旡 is 匚 and 儿.
            {0, u"件", u"亻 丿 丰 丨"}, {0, u"制", u"丿 丰 冂 刂"}, {0, u"失", u"丿 夫 氵"},
            {0, u"铁", u"钅 丿 夫 丶"}, {0, u"既", u"[gen] 匚 儿 乙"}, {0, u"慨", u"忄 [gen] 匚 儿"},
            // both: the top of 祭 is its own cell.
            {1, u"察", u"宀 [jitou] 二 小"}, {0, u"擦", u"扌 宀 [jitou] 小"}, {1, u"祭", u"[jitou] 二 小 冫"},
            // 86: 佥, 象, 隹, 比.
            {1, u"验", u"马 人 一 [xing]"}, {1, u"签", u"⺮ 人 一 [xing]"}, {1, u"象", u"⺈ 日 [shi] 冫"},
            {1, u"雄", u"𠂇 厶 亻 [zhui]"}, {1, u"截", u"十 戈 亻 [zhui]"}, {1, u"比", u"[bi2] 匕 乙"},
            {1, u"皆", u"[bi2] 匕 白 二"},
            // 犭 leaves its last 丿 to T; 虍 leaves 七 to A (86); 礻 and 衤 leave their dots (98).
            {1, u"狗", u"犭 丿 勹 口"}, {1, u"虎", u"虍 七 几 巛"}, {0, u"社", u"礻 丶 土 一"},
            {0, u"初", u"衤 冫 刀 丿"},
            // 98: 䒑 is typed on the 丷 cell; 㐄 (舛) is on G; the four dots of 兆 on I.
            {0, u"关", u"丷 大 冫"}, {0, u"养", u"丷 夫 ‖ ‖"}, {0, u"舞", u"𠂉 一 ⺲ 㐄"},
            {0, u"兆", u"儿 [shui] 氵"},
            // The frequent characters that had no split.
            {1, u"临", u"‖ 𠂉 丶 ⺜"}, {0, u"年", u"𠂉 丰 ‖"}, {0, u"留", u"𠂎 丶 刀 田"},
            {1, u"一", u"一 一 - -"},
        };
        for (const auto& r : rows)
            QTest::newRow(qPrintable(QString("%1 %2").arg(r.wb86 ? "86" : "98", QString::fromUtf16(r.ch))))
                << r.wb86 << QString::fromUtf16(r.ch) << QString::fromUtf16(r.radicals);
    }
    void auditedSplits() {
        QFETCH(int, wb86);
        QFETCH(QString, character);
        QFETCH(QString, radicals);
        Settings.WuBi.Wb86 = qint16(wb86);
        QVERIFY(LoadWubiTables());
        QFile chart(QStringLiteral(JIANTU_SOURCE_DIR "/tools/wubi/data/radicals%1.txt").arg(wb86 ? 86 : 98));
        QVERIFY(chart.open(QIODevice::ReadOnly | QIODevice::Text));
        QHash<QChar, QStringList> cells;
        for (const QString& line : QString::fromUtf8(chart.readAll()).split('\n')) {
            const QStringList parts = line.trimmed().split(' ', Qt::SkipEmptyParts);
            if (parts.size() > 1 && !parts[0].startsWith('#'))
                cells.insert(parts[0].at(0).toLower(), parts.mid(1));
        }
        // Read the run itself, so that a letter without a digit shows as "-".
        const int at = WubiTableText.indexOf(character);
        QVERIFY(at >= 0);
        QStringList named;
        for (int i = at + 1; i < WubiTableText.size(); ++i) {
            const QChar c = WubiTableText.at(i);
            if (c >= 'a' && c <= 'y') {
                named << "-";
                const QChar next = i + 1 < WubiTableText.size() ? WubiTableText.at(i + 1) : QChar();
                if (next.isDigit()) {
                    named.last() = cells.value(c).value(next.digitValue(), "?");
                    ++i;
                }
            } else {
                break;
            }
        }
        QCOMPARE(named.join(' '), radicals);
    }

private:
    std::unique_ptr<TestProgramFolder> m_folder;
};

QTEST_MAIN(TestWubiShipped)
#include "tst_wubishipped.moc"
