/*
 * Owns the loaded Wubi tables and answers questions about them. LoadWubiTables reads the code
 * table of the version set in Settings and adds the built-in rhymes, counts, zones and practice
 * lists; everything lands in the global Wubi, which the other names refer to. LookupWubiChar scans
 * the table text for one character, and WubiWordCode builds the code of a character or word from
 * such lookups. WubiCharAt and ChooseWubiChar pick a character to practise. Before the first
 * successful load the lookups find nothing and return empty results.
 */
#include "wubicode/wubidata.h"

#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>
#include <cmath>

#include "core/apppaths.h"
#include "core/settings.h"
#include "core/textfile.h"
#include "wubicode/log.h"
#include "wubicode/practicelists_data.h"

WubiTables Wubi;
// These names are references into Wubi, so assigning a whole snapshot to Wubi changes what they
// show without rebinding anything.
QString& WubiTableText = Wubi.TableText;
QStringList& KeyRhymes = Wubi.KeyRhymes;
QVector<int>& RadicalCounts = Wubi.RadicalCounts;
QVector<int>& KeyZonePositions = Wubi.KeyZonePositions;
QStringList& ZoneKeys = Wubi.ZoneKeys;
QString& Level1Chars = Wubi.Level1Chars;
QString& Level2Chars = Wubi.Level2Chars;
QString& Level3Chars = Wubi.Level3Chars;
QString& Level4Chars = Wubi.Level4Chars;
QString& TwoCharWords = Wubi.TwoCharWords;
QString& ThreeCharWords = Wubi.ThreeCharWords;
QString& FourCharWords = Wubi.FourCharWords;

namespace {

// The shipped tables are about 80 KB; anything past this is not a table.
constexpr qint64 kMaxWubiTableBytes = 4 * 1024 * 1024;

// Per key A to Y.
const char16_t* const kRhymes86[25] = {
    u"工戈草头右框七", u"子耳了也框向上", u"又巴马，丢矢矣", u"大犬三羊古石厂",
    u"月彡(衫)乃用家衣底", u"土士二干十寸雨", u"王旁青头戋兼五一", u"目具上止卜虎皮",
    u"水旁兴头小倒立", u"日早两竖与虫依", u"口与川，码元稀", u"田甲方框四车力",
    u"山由贝，下框几", u"已半巳满不出己", u"火业头，四点米", u"之字军盖建道底",
    u"金勺缺点无尾鱼", u"白手看头三二斤", u"木丁西", u"禾竹一撇双人立",
    u"立辛两点六门疒", u"女刀九臼山朝西", u"人和八，三四里", u"慈母无心弓和匕，幼无力",
    u"言文方广在四一"};
const char16_t* const kRhymes98[25] = {
    u"工弋草头右框七", u"子耳了也乃框皮", u"又巴牛厶马失蹄", u"大犬戊其古石厂",
    u"月用力豸手衣臼", u"土干十寸未甘雨", u"王旁青头五夫一", u"目上卜止虎头具",
    u"水族三点鳖头小", u"日早两竖与虫依", u"口中两川三个竖", u"田甲方框四车里",
    u"山由贝骨下框集", u"已类左框心尸羽", u"火业广鹿四点米", u"之字宝盖补示衣",
    u"金夕鸟儿犭边鱼", u"白斤气丘叉手提", u"木丁西甫一四里", u"禾竹反文双人立",
    u"立辛六羊病门里", u"女刀九艮山朝西", u"人八登头单人几", u"幺母贯头弓和匕",
    u"言文方广在四一"};
// One count per key from a to y. ChooseRadicalNumber uses it as an exclusive limit, so the 9 of
// key a allows columns 0 to 8.
const int kCounts86[25] = {9, 10, 6, 10, 9, 8, 5, 10, 9, 8, 3, 9, 6,
                           10, 5, 6, 10, 9, 3, 7, 10, 6, 5, 7, 10};
const int kCounts98[25] = {10, 10, 7, 10, 10, 10, 8, 10, 8, 9, 4, 10, 5,
                           10, 9, 7, 10, 10, 5, 8, 10, 9, 7, 9, 9};
// The tens digit is the zone counted from 1 and the units digit the place in that zone's ZoneKeys
// string: 15 for a means the fifth letter of "gfdsa". Both must be changed together.
const int kPositions[25] = {15, 52, 54, 13, 33, 12, 11, 21, 43, 22, 23, 24, 25,
                            51, 44, 45, 35, 32, 14, 31, 42, 53, 34, 55, 41};

bool isCodeLetter(QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('y'); }
bool isRadicalDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

void fillBuiltInData(bool wb86) {
    // The lists are appended to below, so without clearing them a second load would leave the old
    // version's data in front, where the indexes point.
    KeyRhymes.clear();
    RadicalCounts.clear();
    KeyZonePositions.clear();
    for (int k = 0; k < 25; ++k) {
        KeyRhymes << QString::fromUtf16(wb86 ? kRhymes86[k] : kRhymes98[k]);
        RadicalCounts << (wb86 ? kCounts86[k] : kCounts98[k]);
        KeyZonePositions << kPositions[k];
    }
    ZoneKeys = QStringList{QStringLiteral("gfdsa"), QStringLiteral("hjklm"),
                           QStringLiteral("trewq"), QStringLiteral("yuiop"),
                           QStringLiteral("nbvcx")};
    const WubiPracticeLists& lists = BuiltInPracticeLists(wb86);
    Level1Chars = lists.Level1Chars;
    Level2Chars = lists.Level2Chars;
    Level3Chars = lists.Level3Chars;
    Level4Chars = lists.Level4Chars;
    TwoCharWords = lists.TwoCharWords;
    ThreeCharWords = lists.ThreeCharWords;
    FourCharWords = lists.FourCharWords;
}

} // namespace

// Reads into a local text first and touches the globals only after success, so after a failure the
// previous tables and version stay in use. The error pointer may be null; otherwise it receives a
// message for the user.
bool LoadWubiTables(QString* error) {
    const bool wb86 = Settings.WuBi.Wb86 != 0;
    const QString path = ProgramFile(wb86 ? QStringLiteral("wb86.dat") : QStringLiteral("wb98.dat"));
    QString text;
    const QString name = QFileInfo(path).fileName();
    switch (ReadTextFile(path, kMaxWubiTableBytes, &text, true)) {
    case FileProblem::None:
        break;
    case FileProblem::Missing:
        if (error)
            *error = QStringLiteral("字根文件不存在");
        return false;
    case FileProblem::NotAFile:
        if (error)
            *error = QStringLiteral("字根文件的位置上是一个文件夹或特殊文件，不是普通文件：%1").arg(name);
        return false;
    case FileProblem::TooLarge:
        if (error)
            *error = QStringLiteral("字根文件太大（超过 4 MB），不是五笔字根文件：%1").arg(name);
        return false;
    case FileProblem::Unreadable:
        // Only this case is logged, with the full path; the user's message names just the file.
        qCWarning(lcWubiCode, "could not read the code table %s", qUtf8Printable(QDir::toNativeSeparators(path)));
        if (error)
            *error = QStringLiteral("字根文件无法读取：%1").arg(name);
        return false;
    }
    // Text, built-in data and version number change together, so that codes, rhymes and lists
    // always belong to the same version.
    WubiTableText = text;
    fillBuiltInData(wb86);
    Wubi.version = wb86 ? 86 : 98;
    return true;
}

// Can differ from Settings.WuBi.Wb86 when the load after a change of that setting failed.
int LoadedWubiVersion() { return Wubi.version; }

WubiDataSnapshot SaveWubiData() { return Wubi; }

void RestoreWubiData(const WubiDataSnapshot& data) { Wubi = data; }

// Uses only the first character of the text and the first place where it occurs in the table. The
// letters are not cut to four, and radicalDigits is left untouched when nothing is found, so
// callers should start with an empty string.
QString LookupWubiChar(const QString& text, QString* radicalDigits) {
    if (text.isEmpty()) return QString();
    const qsizetype at = WubiTableText.indexOf(text.at(0));
    if (at < 0) return QString();
    QString letters, digits;
    for (qsizetype i = at + 1; i < WubiTableText.size(); ++i) {
        const QChar c = WubiTableText.at(i);
        if (isRadicalDigit(c))
            digits += c;
        else if (isCodeLetter(c))
            letters += c;
        else
            break;
    }
    if (letters.isEmpty()) return QString();
    if (radicalDigits) *radicalDigits = digits;
    return letters;
}

namespace {

struct Lookup {
    QString letters;
    QString digits;
};

// Radical j (0-based) of a lookup shown in a slot, when the lookup has both the letter and
// the digit at that place.
void addRadical(const Lookup& l, int j, int slot, QVector<RadicalCellRef>* out) {
    // An entry without radical digits still gives a code but no radical cells, and a digit string
    // shorter than the letters gives cells only as far as it reaches.
    if (j >= l.letters.size() || j >= l.digits.size()) return;
    out->push_back({slot, l.letters.at(j).unicode() - 'a', l.digits.at(j).unicode() - '0'});
}

} // namespace

WubiCode WubiWordCode(const QString& text) {
    WubiCode out;
    const QString t = text.trimmed();
    const qsizetype n = t.size();
    if (n == 0) return out;
    // A character in the first 25 places of Level1Chars gets its one-key code, place 0 being a,
    // and returns without radicals. Any other single character gets its full code below.
    if (n == 1) {
        const qsizetype pos = Level1Chars.indexOf(t);
        if (pos >= 0 && pos < 25) {
            out.code = QString(QChar(char16_t(u'a' + pos)));
            return out;
        }
    }

    Lookup look[4];
    const qsizetype firsts = qMin<qsizetype>(n, 3);
    for (qsizetype i = 0; i < firsts; ++i)
        look[i].letters = LookupWubiChar(t.mid(i, 1), &look[i].digits);
    // The fourth lookup takes the last character, so a word of five uses characters 1, 2, 3 and 5.
    // The second branch below never sees it.
    if (n >= 4) look[3].letters = LookupWubiChar(t.right(1), &look[3].digits);

    if (n == 1) {
        out.code = look[0].letters;
        for (int j = 0; j < look[0].letters.size() && j < 4; ++j)
            addRadical(look[0], j, j, &out.radicals);
    } else if (n == 2) {
        // Two keys from each character. The slot k * 2 + j puts the second character's radicals in
        // slots 2 and 3; a character with a short code leaves its slot empty rather than moving
        // the others.
        out.code = look[0].letters.left(2) + look[1].letters.left(2);
        for (int k = 0; k < 2; ++k)
            for (int j = 0; j < 2; ++j)
                addRadical(look[k], j, k * 2 + j, &out.radicals);
    } else if (n == 3) {
        // One key each from the first two characters and two from the third, filling the slots 0
        // to 3 in the order of the code.
        out.code = look[0].letters.left(1) + look[1].letters.left(1) + look[2].letters.left(2);
        addRadical(look[0], 0, 0, &out.radicals);
        addRadical(look[1], 0, 1, &out.radicals);
        addRadical(look[2], 0, 2, &out.radicals);
        addRadical(look[2], 1, 3, &out.radicals);
    } else {
        for (int k = 0; k < 4; ++k) {
            out.code += look[k].letters.left(1);
            addRadical(look[k], 0, k, &out.radicals);
        }
    }
    return out;
}

bool IsGb2312Hanzi(QChar c) {
    if (c.unicode() < 0x80 || c.isSurrogate()) return false;
    // GB18030 keeps the two-byte codes of GB2312, so the hanzi can be recognised by their byte
    // ranges.
    QStringEncoder encoder("GB18030");
    const QByteArray bytes = encoder.encode(QStringView(&c, 1));
    if (encoder.hasError() || bytes.size() != 2) return false;
    const uchar lead = uchar(bytes.at(0));
    const uchar trail = uchar(bytes.at(1));
    // Lead bytes B0 to F7 are the hanzi rows; the trail limit shuts out the extra characters that
    // share these lead bytes with trails below A1.
    if (lead < 0xB0 || lead > 0xF7 || trail < 0xA1 || trail > 0xFE) return false;
    return !(lead == 0xD7 && trail > 0xF9);  // the end of the first level is unassigned
}

WubiCharChoice WubiCharAt(double r) {
    const qsizetype length = WubiTableText.size();
    if (length == 0) return {};
    // Nearest whole number, halves to even, as the 1-based place.
    const qsizetype place = qsizetype(std::nearbyint(double(length) * r)) + 1;
    // The place may fall on a code letter or digit, so the search steps back up to 20 places to
    // the character that heads the entry. It also covers a place past the end: with length 10 and
    // r = 0.96 the place is 11, which is skipped, and place 10 is tried next.
    for (int back = 0; back <= 20; ++back) {
        const qsizetype pos = place - back;
        if (pos < 1 || pos > length) continue;
        const QChar c = WubiTableText.at(pos - 1);
        if (!IsGb2312Hanzi(c)) continue;
        // The character's code comes from its entry, so entries with or without radical
        // digits give the right letters.
        QString digits;
        const QString code = LookupWubiChar(QString(c), &digits);
        // Gives up instead of searching further back; ChooseWubiChar sees the empty character and
        // draws again.
        if (code.isEmpty()) return {};
        return {QString(c), code.left(4)};
    }
    return {};
}

WubiCharChoice ChooseWubiChar(const std::function<double()>& random) {
    if (WubiTableText.isEmpty() || !random) return {};
    // The limit keeps a table without any usable character from looping forever; the caller then
    // gets an empty choice.
    for (int attempt = 0; attempt < 200; ++attempt) {
        WubiCharChoice choice = WubiCharAt(random());
        if (!choice.character.isEmpty()) return choice;
    }
    return {};
}
