// What the two typing games share: the characters on their targets, the time limit, the
// clock and accuracy texts. No widgets here.
#pragma once

#include <QChar>
#include <QString>
#include <functional>
#include <optional>

// A target's character: a capital letter "A" to "Y", or a Chinese character with its Wubi
// code letters (lower case, as in the table).
struct GameChar {
    QChar ch;
    QString code;
    bool isNull() const { return ch.isNull(); }
};

// A letter "A" to "Y" from the program's random numbers ("Z" is never drawn).
QChar RandomLetter();
// A Chinese character taken at random from the Wubi table text of the loaded version, with
// the code letters that follow it in its entry (with or without radical digits). A draw
// whose examined places hold no character is drawn again; null only when the table has no
// usable entry (not loaded).
GameChar ChooseChineseChar();
// The character for a new target: a letter, or a Chinese character when chinese is true.
GameChar DrawGameChar(bool chinese);

// The typed character as the games compare it: in letter mode upper-cased.
QChar GameKey(QChar typed, bool chinese);

// The time limit in the box, in whole minutes: a positive whole number up to
// kMaxGameMinutes; nothing for any other text.
constexpr int kMaxGameMinutes = 999;
std::optional<int> ParseGameMinutes(const QString& text);
// What the user is told when the time limit cannot be used.
QString BadGameTimeMessage();

// Time left as the games show it: minutes with two digits, ":", seconds with two digits.
QString GameTimeText(int secondsLeft);
// Hits out of key presses, "66.67%"; empty before the first key press.
QString GameAccuracyText(int hits, int presses);
