// The loaded Wubi code table as a table input method for the platform's input-method
// frameworks: the entries (codes with their characters and words) and the source texts that
// fcitx5's table add-on (libime_tabledict) and ibus-table (ibus-table-createdb) build their
// dictionaries from.
#pragma once

#include <QList>
#include <QString>

struct ImeTableEntry {
    QString code;   // one to four letters a to y
    QString text;   // a character or a word
    // Larger for what users type more often; the frameworks offer the more frequent first.
    int frequency = 0;
    bool operator==(const ImeTableEntry&) const = default;
};

// Every entry of the loaded tables (WubiTableText and the practice lists of Wubi):
//  - each character's code from its first entry in the table;
//  - the one-key code of each first-level character (its place in Level1Chars);
//  - the two-key code of each second-level character (the first two keys of its code);
//  - the code of each word of the word lists (the word rule of WubiWordCode).
// Sorted by code; within a code the more frequent first. What the program knows of frequency
// is the level list a character is drilled in (levels 1 to 4, then the rest of the table)
// and the order of the word lists (most frequent first), so characters of levels 1 to 4 come
// before words, and words before the characters no list holds.
QList<ImeTableEntry> WubiImeEntries();

// The identity of a generated input method.
struct ImeTableInfo {
    QString id;          // file names and the ibus engine: "jiantu-wubi98"
    QString name;        // what the frameworks list: "五笔98 (键途)"
    QString description;
    QString uuid;        // ibus-table wants one; fixed for a given table
    QString serial;      // ibus-table's serial number, e.g. the date of generation: 20250101
};
// The input method built from the 98 tables.
ImeTableInfo Wubi98ImeInfo();

// The text libime_tabledict reads: the header (key letters, code length, the word rules)
// and the [Data] lines "code text".
QString Fcitx5TableText(const QList<ImeTableEntry>& entries);
// The source ibus-table-createdb -s reads: the definition block and the table of
// "code<TAB>text<TAB>frequency" lines.
QString IBusTableSource(const QList<ImeTableEntry>& entries, const ImeTableInfo& info);
