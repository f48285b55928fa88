// What the learner's record keeps: practice sessions and the keys judged in them.
//
// A typing window reports each key at the moment it judges it. One event is one key the user
// pressed, with one exception (Correction), so that counting events counts keys:
//  - Key: a character key, judged right or wrong against the expected text (none in free
//    input). In a Wubi drill one Key is one answer: the expected text is the character or
//    word asked, the typed text the code letters given.
//  - Backspace: a Backspace press, in the text or in an input method's preedit (never also
//    reported as ImePreedit).
//  - Correction: not a key. Committed text taken back (by the Backspace reported just before
//    it, or by deleting a selection); the typed text is what was taken back. 回改 counts its
//    characters.
//  - ImePreedit: the input method's preedit changed; each change is one key the input method
//    swallowed.
//  - ImeCommit: the input method committed text (the space, a selection digit or the
//    automatic commit of a full code); the typed text is what was committed, the expected
//    text what stood there in the sample.
//
// Counting keys from the input method's events cannot see a key that changes neither the
// preedit nor the committed text: a letter the table refuses (no code starts so), paging
// through the candidates, Shift to switch the input method's mode, a key pressed while the
// input method is switched off for another window. A punctuation key that commits the
// pending candidate and itself in one commit is one event for two keys.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>
#include <QtGlobal>

// The kind of practice a session belongs to (stored as its number: never renumber).
enum class PracticeKind : quint8 {
    EnglishKeys = 1,     // key-position drill
    EnglishWords = 2,    // word drill
    EnglishArticle = 3,
    ChineseArticle = 4,
    WubiDrill = 5,
    InternalTest = 6,    // the speed test against a sample of the program
    ExternalTest = 7,    // the speed test against a text of the user's
    FreeInput = 8,
    AppleGame = 9,
    MoleGame = 10,
};
constexpr int kPracticeKindCount = 10;
// True for the kinds typed through a Chinese input method (figures in 字/分, 击键, 码长).
bool IsChinesePractice(PracticeKind kind);
// The kind's name as the windows show it, in Chinese.
QString PracticeKindName(PracticeKind kind);

// Stored as its number: never renumber.
enum class KeyKind : quint8 {
    Key = 0,
    Backspace = 1,
    Correction = 2,
    ImePreedit = 3,
    ImeCommit = 4,
};

struct Keystroke {
    qint64 ms = 0;        // monotonic milliseconds (QElapsedTimer's clock)
    QString expected;     // usually one character; empty when nothing was expected
    QString typed;
    bool correct = false;
    KeyKind kind = KeyKind::Key;
    bool operator==(const Keystroke&) const = default;
};

struct SessionInfo {
    QString form;          // the window ("frmEngArt")
    PracticeKind kind = PracticeKind::EnglishKeys;
    QString lesson;        // lesson or sample name; may be empty
    QDateTime started;     // wall-clock start
    qint64 startMs = -1;   // monotonic start; -1: the first key's time
    bool operator==(const SessionInfo&) const = default;
};

// A session with its keys, as held in memory and as read back from the store. Key times are
// kept to the millisecond, relative to the same origin as startMs.
struct SessionRecord {
    qint64 id = 0;         // the store's number; 0 before it is stored
    SessionInfo info;
    QVector<Keystroke> keys;
    bool ended = false;
    QString result;        // the result line shown at its end, if any
    bool operator==(const SessionRecord&) const = default;
};
