// The Wubi data of the active code version and the rules that read it.
//
// LoadWubiTables fills everything below for the version in Settings.WuBi.Wb86 (non-zero: 86,
// zero: 98): the code table text read from wb86.dat or wb98.dat in the program folder, the
// radical rhymes and counts of each key, the zone data and the practice lists. Between loads
// the data are read only.
//
// A table entry is a Chinese character followed at once by its run: for each key of its code
// the code letter ("a" to "y") and, where the split is known, the radical digit ("0" to "9",
// the radical's column in the radical picture). Only the first occurrence of a character counts.
#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// Everything LoadWubiTables fills, for one code version.
struct WubiTables {
    // 86, 98, or 0 when nothing has been loaded.
    int version = 0;
    // The whole table file; empty until a table file has been read.
    QString TableText;
    // Per key A to Y (index 0 is A): the radical rhyme, the number of radicals (cells used in
    // the key's row of the radical picture) and the zone position painted on the keyboard
    // pictures (zone number then place in the zone, 11 to 55).
    QStringList KeyRhymes;
    QVector<int> RadicalCounts;
    QVector<int> KeyZonePositions;
    // The keys of the five zones, in the order of their positions: "gfdsa", "hjklm", "trewq",
    // "yuiop", "nbvcx".
    QStringList ZoneKeys;
    // Practice lists: items joined without separators (words of exactly 2, 3 or 4 characters).
    QString Level1Chars;
    QString Level2Chars;
    QString Level3Chars;
    QString Level4Chars;
    QString TwoCharWords;
    QString ThreeCharWords;
    QString FourCharWords;
};

// The data of the active version; replaced whenever LoadWubiTables succeeds.
extern WubiTables Wubi;
// The same data under the names every window uses.
extern QString& WubiTableText;
extern QStringList& KeyRhymes;
extern QVector<int>& RadicalCounts;
extern QVector<int>& KeyZonePositions;
extern QStringList& ZoneKeys;
extern QString& Level1Chars;
extern QString& Level2Chars;
extern QString& Level3Chars;
extern QString& Level4Chars;
extern QString& TwoCharWords;
extern QString& ThreeCharWords;
extern QString& FourCharWords;

// Size of one radical cell in the radical pictures (25 rows of 10 cells, 180 x 450 pixels).
constexpr int kRadicalCell = 18;

// Loads the data of the version in Settings.WuBi.Wb86; returns whether the table file was
// read. When it is missing or unreadable the data held before stay and *error (when given)
// receives what to tell the user: "字根文件不存在", or what is wrong with the file (not a
// regular file, too large, unreadable).
bool LoadWubiTables(QString* error = nullptr);
// The version whose data are in memory: 86, 98, or 0 when nothing has been loaded.
int LoadedWubiVersion();

// A copy of the loaded data, to put back what was loaded before a temporary switch.
using WubiDataSnapshot = WubiTables;
WubiDataSnapshot SaveWubiData();
void RestoreWubiData(const WubiDataSnapshot& data);

// Code letters of the first character of text, read from its first occurrence in the table;
// the run's digits go to *radicalDigits (left untouched when nothing is found). Empty text or
// no entry: empty code.
QString LookupWubiChar(const QString& text, QString* radicalDigits);

// One radical of a code: the slot it is shown in (0 to 3, from the left) and its cell of the
// radical picture (the key's row, 0 for A, and the column).
struct RadicalCellRef {
    int slot = 0;
    int row = 0;
    int column = 0;
    bool operator==(const RadicalCellRef&) const = default;
};
struct WubiCode {
    QString code;
    QVector<RadicalCellRef> radicals;
};
// The code of a character or word (blanks at both ends ignored) with the radicals its letters
// stand for, where the table knows them. A first-level character gives its one letter and no
// radical.
WubiCode WubiWordCode(const QString& text);


// True for a character of the GB2312 Chinese character set (its two levels, 6,763 characters).
bool IsGb2312Hanzi(QChar c);

// A character drawn at random from WubiTableText with its code letters, for the games.
struct WubiCharChoice {
    QString character;  // empty when nothing was found
    QString code;
};
// One draw with the random number r in [0, 1): the place round(length x r) + 1 of the table
// text, stepped back at most 20 places to the nearest GB2312 Chinese character; its code
// letters are those of its entry, with or without radical digits. Empty when there is none
// or it has no code.
WubiCharChoice WubiCharAt(double r);
// Draws with the given random numbers until a character with a code is found (at most 200
// draws); empty when the table has no usable entry (for instance when it is not loaded).
WubiCharChoice ChooseWubiChar(const std::function<double()>& random);
