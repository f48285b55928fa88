/*
 * Turns the loaded Wubi tables into input-method source texts. WubiImeEntries parses the table
 * text into one code per character, collects characters and words as candidates with a tier and an
 * order, ranks them to get frequencies, and finally sorts them by code. Fcitx5TableText and
 * IBusTableSource then only format that list, in the order given. The tables must have been loaded
 * before, since the entries are read from the global lists at the time of the call.
 */
#include "wubicode/imetable.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>

#include "wubicode/wubidata.h"

namespace {

bool isCodeLetter(QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('y'); }
bool isRadicalDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// How often users type an entry, as far as the lists tell: lower tiers first.
enum Tier { TierLevel1, TierLevel2, TierLevel3, TierLevel4, TierWord, TierRest };

struct Candidate {
    ImeTableEntry entry;
    int tier;
    int order;  // place within the tier
};

// Each character of the table with the letters of its first entry, in table order.
QList<QPair<QChar, QString>> tableCodes(const QString& table) {
    // A list keeps the table order, which later decides the rank inside a tier; the set only
    // answers whether a character has been met.
    QList<QPair<QChar, QString>> out;
    QSet<QChar> seen;
    for (qsizetype i = 0; i < table.size(); ++i) {
        const QChar c = table.at(i);
        // Skipping ASCII passes over the code letters and digits of the entries, so that only the
        // characters that head an entry remain.
        if (c.unicode() < 0x80 || c.isSurrogate() || c.isSpace() || seen.contains(c))
            continue;
        // Marked as seen before its code is checked, so a character whose first entry is dropped
        // below is not picked up from a later one.
        seen.insert(c);
        QString letters;
        // Letters and radical digits may be mixed in any order; the digits are passed over and the
        // first other character, a z included, ends the entry.
        for (qsizetype j = i + 1; j < table.size(); ++j) {
            const QChar r = table.at(j);
            if (isCodeLetter(r))
                letters += r;
            else if (!isRadicalDigit(r))
                break;
        }
        // The generated tables declare a code length of four, so longer codes are left out, as are
        // characters with no letters after them.
        if (!letters.isEmpty() && letters.size() <= 4)
            out.append({c, letters});
    }
    return out;
}

// The words of a list whose items are all `length` characters long.
QStringList splitWords(const QString& list, int length) {
    QStringList out;
    // An incomplete word at the end is dropped: seven characters at length 3 give two words.
    for (qsizetype i = 0; i + length <= list.size(); i += length)
        out << list.mid(i, length);
    return out;
}

} // namespace

QList<ImeTableEntry> WubiImeEntries() {
    const QList<QPair<QChar, QString>> codes = tableCodes(WubiTableText);
    QHash<QChar, QString> codeOf;
    for (const auto& [c, code] : codes)
        codeOf.insert(c, code);

    // The tests run from the most frequent level down, so a character found in several lists gets
    // the best tier. Only the first 25 places of Level1Chars count, one for each key a to y.
    auto tierOf = [](QChar c) {
        if (Level1Chars.left(25).contains(c)) return TierLevel1;
        if (Level2Chars.contains(c)) return TierLevel2;
        if (Level3Chars.contains(c)) return TierLevel3;
        if (Level4Chars.contains(c)) return TierLevel4;
        return TierRest;
    };

    QList<Candidate> all;
    QSet<QString> taken;  // "code text": nothing is listed twice
    // The first call for a code and text pair wins and fixes its tier and order, so the short
    // codes must be added before the full ones. Codes hold no space, which keeps the joined key
    // unambiguous.
    auto add = [&](const QString& code, const QString& text, int tier, int order) {
        const QString key = code + QLatin1Char(' ') + text;
        if (code.isEmpty() || taken.contains(key)) return;
        taken.insert(key);
        all.append({ImeTableEntry{code, text, 0}, tier, order});
    };

    // One counter runs through all the sources, so no two candidates share an order and ranking
    // inside a tier follows the sequence of the loops below.
    int order = 0;
    for (int k = 0; k < 25 && k < Level1Chars.size(); ++k)
        add(QString(QChar(char16_t(u'a' + k))), Level1Chars.mid(k, 1), TierLevel1, order++);
    for (const QChar c : Level2Chars) {
        const QString full = codeOf.value(c);
        // A code of one or two keys has nothing to shorten and is added whole by the next loop. A
        // character the table lacks gives an empty string here and is skipped too.
        if (full.size() > 2)
            add(full.left(2), QString(c), TierLevel2, order++);
    }
    // The full code of a first-level character also lands in TierLevel1, but with a later order,
    // so it ranks behind all the one-key codes.
    for (const auto& [c, code] : codes)
        add(code, QString(c), tierOf(c), order++);

    const QList<QPair<QString, int>> wordLists = {
        {TwoCharWords, 2}, {ThreeCharWords, 3}, {FourCharWords, 4}};
    for (const auto& [list, length] : wordLists) {
        for (const QString& word : splitWords(list, length)) {
            // A word whose characters the table does not all know has no honest code.
            bool known = true;
            for (const QChar c : word)
                known = known && codeOf.contains(c);
            const QString code = known ? WubiWordCode(word).code : QString();
            // A character with a one-key code makes a two-character word's code shorter, 1 + 2 = 3
            // keys; such words are left out because the word rules written to the table header
            // always yield four keys.
            if (code.size() == 4)
                add(code, word, TierWord, order++);
        }
    }

    // Frequency: the place in the order of tiers, the most frequent highest.
    std::stable_sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
        return a.tier != b.tier ? a.tier < b.tier : a.order < b.order;
    });
    QList<ImeTableEntry> out;
    out.reserve(all.size());
    for (qsizetype i = 0; i < all.size(); ++i) {
        ImeTableEntry e = all.at(i).entry;
        // With 100 candidates the first gets 100 and the last 1, so frequencies are unique and
        // never zero.
        e.frequency = int(all.size() - i);
        out.append(e);
    }
    std::stable_sort(out.begin(), out.end(), [](const ImeTableEntry& a, const ImeTableEntry& b) {
        // Frequencies are already fixed here, so sorting by code does not disturb the ranking; it
        // only groups equal codes with the highest frequency on top.
        return a.code != b.code ? a.code < b.code : a.frequency > b.frequency;
    });
    return out;
}

ImeTableInfo Wubi98ImeInfo() {
    return ImeTableInfo{
        QStringLiteral("jiantu-wubi98"),
        QStringLiteral("五笔98 (键途)"),
        QStringLiteral("五笔字型98版，由键途按其98版编码表生成"),
        QStringLiteral("5b0f6a3e-98a1-4c1e-9d2b-6a7e4f3c9801"),
        QDate::currentDate().toString(QStringLiteral("yyyyMMdd")),
    };
}

QString Fcitx5TableText(const QList<ImeTableEntry>& entries) {
    QString out;
    out += QStringLiteral("KeyCode=abcdefghijklmnopqrstuvwxy\n"
                          "Length=4\n"
                          // The codes of words: two characters give two keys each; three
                          // give one, one and two; four and more the first key of the
                          // first three and of the last.
                          "[Rule]\n"
                          "e2=p11+p12+p21+p22\n"
                          "e3=p11+p21+p31+p32\n"
                          "a4=p11+p21+p31+n11\n"
                          "[Data]\n");
    // These lines have no frequency column; the order of the entries within a code is all that
    // carries the ranking over.
    for (const ImeTableEntry& e : entries)
        out += e.code + QLatin1Char(' ') + e.text + QLatin1Char('\n');
    return out;
}

QString IBusTableSource(const QList<ImeTableEntry>& entries, const ImeTableInfo& info) {
    // Values may hold neither a tab nor "=": the definition lines are "KEY = value".
    auto clean = [](QString v) {
        // Besides tabs and equals signs, simplified() turns line breaks into single spaces, which
        // would otherwise split a definition line in two.
        return v.replace(QLatin1Char('\t'), QLatin1Char(' ')).remove(QLatin1Char('=')).simplified();
    };
    QString out;
    out += QStringLiteral("### %1\n").arg(clean(info.name));
    out += QStringLiteral("SCIM_Generic_Table_Phrase_Library_TEXT\nVERSION_1_0\n\n");
    out += QStringLiteral("BEGIN_DEFINITION\n");
    // Each value passes through clean below, so the paging keys are given by name, "minus" and
    // "equal"; a literal equals sign would be removed.
    const QList<QPair<QString, QString>> definition = {
        {QStringLiteral("UUID"), info.uuid},
        {QStringLiteral("SERIAL_NUMBER"), info.serial},
        {QStringLiteral("NAME"), info.name},
        {QStringLiteral("NAME.zh_CN"), info.name},
        {QStringLiteral("DESCRIPTION"), info.description},
        {QStringLiteral("LANGUAGES"), QStringLiteral("zh_CN")},
        {QStringLiteral("AUTHOR"), QStringLiteral("键途")},
        {QStringLiteral("LICENSE"), QStringLiteral("LGPL")},
        {QStringLiteral("SYMBOL"), QStringLiteral("五")},
        {QStringLiteral("STATUS_PROMPT"), QStringLiteral("五")},
        {QStringLiteral("LAYOUT"), QStringLiteral("us")},
        {QStringLiteral("VALID_INPUT_CHARS"), QStringLiteral("abcdefghijklmnopqrstuvwxy")},
        {QStringLiteral("MAX_KEY_LENGTH"), QStringLiteral("4")},
        {QStringLiteral("COMMIT_KEYS"), QStringLiteral("space")},
        {QStringLiteral("SELECT_KEYS"), QStringLiteral("1,2,3,4,5,6,7,8,9,0")},
        {QStringLiteral("PAGE_UP_KEYS"), QStringLiteral("Page_Up,minus")},
        {QStringLiteral("PAGE_DOWN_KEYS"), QStringLiteral("Page_Down,equal")},
        {QStringLiteral("DEF_FULL_WIDTH_PUNCT"), QStringLiteral("TRUE")},
        {QStringLiteral("DEF_FULL_WIDTH_LETTER"), QStringLiteral("FALSE")},
        {QStringLiteral("USER_CAN_DEFINE_PHRASE"), QStringLiteral("FALSE")},
        {QStringLiteral("PINYIN_MODE"), QStringLiteral("FALSE")},
        {QStringLiteral("SUGGESTION_MODE"), QStringLiteral("FALSE")},
        // A learner's codes must keep their places: no reordering by use.
        {QStringLiteral("DYNAMIC_ADJUST"), QStringLiteral("FALSE")},
        {QStringLiteral("AUTO_SELECT"), QStringLiteral("FALSE")},
        {QStringLiteral("AUTO_COMMIT"), QStringLiteral("FALSE")},
        {QStringLiteral("AUTO_WILDCARD"), QStringLiteral("FALSE")},
        {QStringLiteral("ALWAYS_SHOW_LOOKUP"), QStringLiteral("TRUE")},
    };
    for (const auto& [key, value] : definition)
        out += key + QStringLiteral(" = ") + clean(value) + QLatin1Char('\n');
    out += QStringLiteral("END_DEFINITION\n\nBEGIN_TABLE\n");
    // Codes and texts are written unchanged, so neither may hold a tab or a line break, or the
    // three columns would shift.
    for (const ImeTableEntry& e : entries)
        out += e.code + QLatin1Char('\t') + e.text + QLatin1Char('\t') +
               QString::number(e.frequency) + QLatin1Char('\n');
    out += QStringLiteral("END_TABLE\n");
    return out;
}
