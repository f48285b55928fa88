// The figures of the learner's record, computed from the keys alone (in memory or read back
// from the store): the same keys give the same figures wherever they come from.
//
// Times between keys: a key's time is the milliseconds since the event before it in the same
// session (the session's start for the first); a gap longer than kPauseMs is a pause and gives
// no time.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

#include "learner/keystrokes.h"

struct ImeTableEntry;

constexpr qint64 kPauseMs = 5000;
// Weight of the newest time in a key's moving average of time-to-type.
constexpr double kTimeSmoothing = 0.1;

// ---- Keys, fingers, hands (Key events with an expected text of one character) ----

struct KeyStat {
    int presses = 0;        // keys pressed where this key was expected
    int misses = 0;         // of them, wrong
    double missRate = 0;    // misses / presses: comparable between frequent and rare keys
    int timed = 0;          // right presses with a time
    double meanMs = 0;      // moving average (kTimeSmoothing) of their times
    double bestMs = 0;      // lowest value the moving average reached
    QHash<QString, int> confusions;  // what was typed instead, how often
    bool operator==(const KeyStat&) const = default;
};

// Touch-typing fingers on the standard keyboard; a shifted character uses its key's finger.
enum class Finger { LeftPinky, LeftRing, LeftMiddle, LeftIndex, Thumb, RightIndex, RightMiddle,
                    RightRing, RightPinky, None };
enum class Hand { Left, Right, Either, None };
Finger FingerOf(QChar c);
Hand HandOf(Finger f);

struct PressStat {
    int presses = 0;
    int misses = 0;
    double missRate = 0;
    bool operator==(const PressStat&) const = default;
};

// The keys most often typed in place of a key, most frequent first (ties in text order).
QList<QPair<QString, int>> TopConfusions(const KeyStat& stat, int count);

// ---- Chinese characters, Wubi drill answers, English bigrams ----

struct CharStat {
    int typed = 0;          // times committed where the character was expected (or, without
                            // an expected text, was committed)
    int errors = 0;         // of them, another character was committed
    int timed = 0;
    double meanMs = 0;      // mean of the commit times shared out over the committed characters
    bool operator==(const CharStat&) const = default;
};

// One character or word asked in the Wubi drills.
struct WubiAnswerStat {
    int right = 0;
    int wrong = 0;
    int timed = 0;
    double meanMs = 0;      // mean time to answer
    QHash<QString, int> wrongCodes;
    bool operator==(const WubiAnswerStat&) const = default;
};

// Two keys typed right one after the other (Key events); the time is the second key's.
struct BigramStat {
    int count = 0;
    int timed = 0;
    double meanMs = 0;
    bool operator==(const BigramStat&) const = default;
};

// ---- Sessions and days ----

struct SessionFigures {
    PracticeKind kind = PracticeKind::EnglishKeys;
    QDate date;
    qint64 ms = 0;             // from the session's start to its last key
    int keys = 0;              // every event but Correction
    int correctKeys = 0;       // right Key and ImeCommit events
    int judgedKeys = 0;        // Key and ImeCommit events
    int characters = 0;        // English: characters typed; Chinese: characters kept
    int correctCharacters = 0; // English: characters typed right
    int errors = 0;            // English: wrong characters; Chinese: wrong characters committed
    int backspaces = 0;        // 退格
    int corrections = 0;       // 回改: committed characters taken back
    double accuracy = 0;       // correctKeys / judgedKeys
    // English
    double cpm = 0;            // correct characters per minute
    double wpm = 0;            // cpm / 5
    double rawWpm = 0;         // every typed character / 5 / minutes
    double consistency = 0;    // of the raw speed second by second, 0 to 100
    // Chinese
    double speed = 0;          // 字/分
    double keysPerSecond = 0;  // 击键
    double codeLength = 0;     // 码长
    double keyAccuracy = 0;    // 键准, 0 to 1
    double theoreticalCodeLength = 0;  // 理论码长; 0 when no Wubi table is known
    QString keptText;          // Chinese: the text committed, corrections taken off
    bool operator==(const SessionFigures&) const = default;
};

struct DayFigures {
    QDate date;
    int sessions = 0;
    qint64 ms = 0;
    qint64 keys = 0;
    qint64 correctKeys = 0;
    qint64 characters = 0;
    bool operator==(const DayFigures&) const = default;
};

// Consistency of a series of speeds: 100 × (1 − tanh(c + c³/3 + c⁵/5)), c the coefficient of
// variation (population standard deviation / mean). 100 for fewer than two values, 0 for a
// mean of 0.
double Consistency(const QVector<double>& values);

// The fewest keys the Wubi table lets a text be typed with: the shortest path over its
// characters and words, each costing its code's letters plus the space or selection key (a
// four-letter code that is the only one of its letters commits by itself). Characters the
// table lacks (punctuation, Latin letters) cost one key each.
class WubiKeyCost {
public:
    WubiKeyCost() = default;
    explicit WubiKeyCost(const QList<ImeTableEntry>& entries);
    // The index of the loaded Wubi tables, rebuilt when another table is loaded.
    static const WubiKeyCost& loaded();
    bool isEmpty() const { return m_cost.isEmpty(); }
    int fewestKeys(const QString& text) const;

private:
    // Texts of up to four UTF-16 units, packed into one number so that looking up a piece
    // of the text makes no string.
    static quint64 pack(QStringView text);
    QHash<quint64, int> m_cost;
    int m_longest = 1;
};

// The figures of one session. The theoretical code length needs a Wubi table (none: 0).
SessionFigures FiguresOfSession(const SessionRecord& s, const WubiKeyCost* table = nullptr);

struct LearnerFigures {
    QMap<QString, KeyStat> keys;
    QMap<Finger, PressStat> fingers;
    QMap<Hand, PressStat> hands;
    QMap<QString, CharStat> characters;
    QMap<QString, WubiAnswerStat> wubi;
    QMap<QString, BigramStat> bigrams;
    QVector<SessionFigures> sessions;   // in the order given
    QMap<QDate, DayFigures> days;
    bool operator==(const LearnerFigures&) const = default;
};

// Every figure over the sessions, in the order given (oldest first: the moving averages
// follow that order).
LearnerFigures ComputeFigures(const QVector<SessionRecord>& sessions,
                              const WubiKeyCost* table = nullptr);
