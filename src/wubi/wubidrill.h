// The rules of the Wubi drill: drill kinds, the random choice of items, the random numbers
// behind it, and the judging of an answer.
#pragma once

#include <QString>
#include <memory>

// Drill kinds, the index of the drill's caption button.
enum WubiDrillKind {
    DrillRhyme = 0,      // 口诀: a radical rhyme, answered with its key letter
    DrillRadical = 1,    // 字根: one radical, answered with its key letter
    DrillLevel1 = 2,     // 一级 to 四级: single characters
    DrillLevel2 = 3,
    DrillLevel3 = 4,
    DrillLevel4 = 5,
    DrillTwoWords = 6,   // 二字词, 三字词, 四字词
    DrillThreeWords = 7,
    DrillFourWords = 8,
};
constexpr int kWubiDrillKinds = 9;
// Zone choices of the radical drill: 0 to 4 the zones of ZoneKeys, 5 all keys.
constexpr int kWubiAllZones = 5;

// The drill's random numbers. The default generator is seeded from the clock; tests install
// a seeded one.
class WubiDrillRandom {
public:
    virtual ~WubiDrillRandom() = default;
    // Seeds the generator again from the clock.
    virtual void reseed() = 0;
    // A number uniform in [0, 1).
    virtual double next() = 0;
};
WubiDrillRandom& CurrentWubiDrillRandom();
// nullptr goes back to the clock-seeded generator.
void SetWubiDrillRandom(std::unique_ptr<WubiDrillRandom> random);

// The drill kind to start with: the stored one when resuming is on and it is "0" to "8",
// else the first-level drill.
int StartingDrillKind(qint16 continueLast, const QString& storedLesson);

// The list a character or word drill draws from (empty for the rhyme and radical drills),
// and its word length (1 for characters).
QString DrillList(int kind);
int DrillWordLength(int kind);

// The choices, each from one random number r in [0, 1):
// a rhyme index 0 to 24;
int ChooseRhyme(double r);
// the key (0 is A) of a radical in a zone (0 to 4, or 5 for all keys); -1 when the zone
// data are not loaded;
int ChooseRadicalKey(int zone, double r);
// a radical's column on a key, below the key's radical count; -1 when not loaded;
int ChooseRadicalNumber(int key, double r);
// a character of a list at the 1-based place Int((L - 1) x r) + 1, so never the last one
// (unless the list has one character); empty for an empty list;
QString ChooseListChar(const QString& list, double r);
// a word of length w, the word index Int((N - w) x r) with N = Int(L / w) words, so never
// one of the last w words; the first word when the list has w words or fewer; empty when the
// list holds no whole word.
QString ChooseListWord(const QString& list, int w, double r);

// How the text typed into the answer box answers the item on show.
enum class WubiAnswer {
    None,   // nothing typed but spaces: no answer yet
    Right,
    Wrong,
};
// The rhyme drill is answered with the letter of the rhyme's key (rhyme index 0 is A), the
// radical drill with the letter of the radical's key (0 is A), each in lower case; the
// character and word drills with the item itself. Spaces around the answer do not count.
// With no item on show (an index or key of -1, an empty item) every answer is wrong.
WubiAnswer JudgeWubiAnswer(int kind, const QString& typed, int rhymeIndex, int radicalKey,
                           const QString& item);
