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

class PictureBox;

// The whole table file of the active version; empty until a table file has been read.
extern QString WubiTableText;
// Per key A to Y (index 0 is A): the radical rhyme, the number of radicals (cells used in the
// key's row of the radical picture) and the zone position painted on the keyboard pictures
// (zone number then place in the zone, 11 to 55). Empty until a table file has been read.
extern QStringList KeyRhymes;
extern QVector<int> RadicalCounts;
extern QVector<int> KeyZonePositions;
// The keys of the five zones, in the order of their positions: "gfdsa", "hjklm", "trewq",
// "yuiop", "nbvcx".
extern QStringList ZoneKeys;
// Practice lists: items joined without separators (words of exactly 2, 3 or 4 characters).
extern QString Level1Chars;
extern QString Level2Chars;
extern QString Level3Chars;
extern QString Level4Chars;
extern QString TwoCharWords;
extern QString ThreeCharWords;
extern QString FourCharWords;

// Size of one radical cell in the radical pictures (25 rows of 10 cells, 180 x 450 pixels).
constexpr int kRadicalCell = 18;

// Loads the data of the version in Settings.WuBi.Wb86. When the table file is missing, tells
// the user "字根文件不存在" (when report is true) and keeps the data held before; returns
// whether the file was read.
bool LoadWubiTables(bool report = true);
// The version whose data are in memory: 86, 98, or 0 when nothing has been loaded.
int LoadedWubiVersion();

// Everything LoadWubiTables fills, to put back what was loaded before a temporary switch.
struct WubiDataSnapshot {
    int version = 0;
    QString table;
    QStringList rhymes;
    QVector<int> counts;
    QVector<int> positions;
    QStringList zones;
    QString lists[7];
};
WubiDataSnapshot SaveWubiData();
void RestoreWubiData(const WubiDataSnapshot& data);

// Code letters of the first character of text, read from its first occurrence in the table;
// the run's digits go to *radicalDigits (left untouched when nothing is found). Empty text or
// no entry: empty code.
QString LookupWubiChar(const QString& text, QString* radicalDigits);

// The code of a character or word (blanks at both ends ignored). Clears target and draws the
// radicals of the code from radicalGrid into it, 18 x 18 pixels each, in fixed slots from the
// left. A first-level character gives its one letter and draws nothing.
QString WubiWordCode(const QString& text, const QPixmap& radicalGrid, PictureBox* target);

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
