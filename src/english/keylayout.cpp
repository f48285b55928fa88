/*
 * Describes the two drawn keyboards as tables of keys, each with a picture number, a rectangle in
 * pixels, its labels and the finger that presses it. The tables are built on first use and then
 * shared by all callers. Picture numbers run through both without overlap, up to 57 on the main
 * keyboard and from 58 to 73 on the keypad, so KeyCapByNumber() can find a key without being told
 * the keyboard.
 */
#include "english/keylayout.h"

namespace {

// Top edges of the main keyboard's rows, 40 pixels apart. The keypad has its own tops, from 89 to
// 249, written out in its table.
constexpr int kNumberRow = 96;
constexpr int kUpperRow = 136;
constexpr int kHomeRow = 176;
constexpr int kLowerRow = 216;
constexpr int kSpaceRow = 256;

// The defaults fit an ordinary key; wide or tall ones pass their own size. A null shifted label
// means that no second sign is given, as for letters and Tab.
KeyCap key(int number, int left, int top, const char* label, const char* shifted, Finger f,
           int width = kKeyWidth, int height = kKeyHeight) {
    return KeyCap{number, QRect(left, top, width, height), label, shifted, f};
}

// Letter a..z is picture number 0..25.
int letter(char c) { return c - 'a'; }

QVector<KeyCap> buildMain() {
    using F = Finger;
    QVector<KeyCap> k;
    // Number row: every 38 pixels from the grave accent on.
    k << key(40, 37, kNumberRow, "`", "~", F::LeftLittle)
      << key(41, 75, kNumberRow, "1", "!", F::LeftLittle)
      << key(42, 113, kNumberRow, "2", "@", F::LeftRing)
      << key(43, 151, kNumberRow, "3", "#", F::LeftMiddle)
      << key(44, 189, kNumberRow, "4", "$", F::LeftIndex)
      << key(45, 227, kNumberRow, "5", "%", F::LeftIndex)
      << key(46, 265, kNumberRow, "6", "^", F::RightIndex)
      << key(47, 303, kNumberRow, "7", "&", F::RightIndex)
      << key(48, 341, kNumberRow, "8", "*", F::RightMiddle)
      << key(49, 379, kNumberRow, "9", "(", F::RightRing)
      << key(50, 417, kNumberRow, "0", ")", F::RightLittle)
      << key(51, 455, kNumberRow, "-", "_", F::RightLittle)
      << key(52, 493, kNumberRow, "=", "+", F::RightLittle)
      << key(53, 531, kNumberRow, "Backspace", nullptr, F::RightLittle, 73);
    // Upper row: from I on one pixel further right than a 38-pixel step gives.
    k << key(32, 35, kUpperRow, "Tab", nullptr, F::LeftLittle, 57)
      << key(letter('q'), 95, kUpperRow, "Q", nullptr, F::LeftLittle)
      << key(letter('w'), 133, kUpperRow, "W", nullptr, F::LeftRing)
      << key(letter('e'), 171, kUpperRow, "E", nullptr, F::LeftMiddle)
      << key(letter('r'), 209, kUpperRow, "R", nullptr, F::LeftIndex)
      << key(letter('t'), 247, kUpperRow, "T", nullptr, F::LeftIndex)
      << key(letter('y'), 285, kUpperRow, "Y", nullptr, F::RightIndex)
      << key(letter('u'), 323, kUpperRow, "U", nullptr, F::RightIndex)
      << key(letter('i'), 362, kUpperRow, "I", nullptr, F::RightMiddle)
      << key(letter('o'), 400, kUpperRow, "O", nullptr, F::RightRing)
      << key(letter('p'), 438, kUpperRow, "P", nullptr, F::RightLittle)
      << key(56, 476, kUpperRow, "[", "{", F::RightLittle)
      << key(57, 514, kUpperRow, "]", "}", F::RightLittle)
      << key(54, 552, kUpperRow, "\\", "|", F::RightLittle, 52);
    // Home row: from G on one pixel further right.
    k << key(-1, 35, kHomeRow, "Caps Lock", nullptr, F::LeftLittle, 67)
      << key(letter('a'), 105, kHomeRow, "A", nullptr, F::LeftLittle)
      << key(letter('s'), 143, kHomeRow, "S", nullptr, F::LeftRing)
      << key(letter('d'), 181, kHomeRow, "D", nullptr, F::LeftMiddle)
      << key(letter('f'), 219, kHomeRow, "F", nullptr, F::LeftIndex)
      << key(letter('g'), 258, kHomeRow, "G", nullptr, F::LeftIndex)
      << key(letter('h'), 296, kHomeRow, "H", nullptr, F::RightIndex)
      << key(letter('j'), 334, kHomeRow, "J", nullptr, F::RightIndex)
      << key(letter('k'), 372, kHomeRow, "K", nullptr, F::RightMiddle)
      << key(letter('l'), 410, kHomeRow, "L", nullptr, F::RightRing)
      << key(27, 448, kHomeRow, ";", ":", F::RightLittle)
      << key(55, 486, kHomeRow, "'", "\"", F::RightLittle)
      << key(31, 524, kHomeRow, "Enter", nullptr, F::RightLittle, 80);
    // Lower row: from B on one pixel further right.
    k << key(-1, 35, kLowerRow, "Shift", nullptr, F::LeftLittle, 85)
      << key(letter('z'), 123, kLowerRow, "Z", nullptr, F::LeftLittle)
      << key(letter('x'), 161, kLowerRow, "X", nullptr, F::LeftRing)
      << key(letter('c'), 199, kLowerRow, "C", nullptr, F::LeftMiddle)
      << key(letter('v'), 237, kLowerRow, "V", nullptr, F::LeftIndex)
      << key(letter('b'), 276, kLowerRow, "B", nullptr, F::LeftIndex)
      << key(letter('n'), 314, kLowerRow, "N", nullptr, F::RightIndex)
      << key(letter('m'), 352, kLowerRow, "M", nullptr, F::RightIndex)
      << key(28, 390, kLowerRow, ",", "<", F::RightMiddle)
      << key(29, 428, kLowerRow, ".", ">", F::RightRing)
      << key(30, 466, kLowerRow, "/", "?", F::RightLittle)
      << key(-1, 504, kLowerRow, "Shift", nullptr, F::RightLittle, 100);
    // Bottom row.
    k << key(-1, 35, kSpaceRow, "Ctrl", nullptr, F::LeftLittle, 55)
      << key(-1, 93, kSpaceRow, "Win", nullptr, F::Thumb, 55)
      << key(-1, 151, kSpaceRow, "Alt", nullptr, F::Thumb, 57)
      << key(26, 211, kSpaceRow, "", nullptr, F::Thumb, 226)
      << key(-1, 440, kSpaceRow, "Alt", nullptr, F::Thumb, 39)
      << key(-1, 482, kSpaceRow, "Win", nullptr, F::RightLittle, 39)
      << key(-1, 524, kSpaceRow, "Menu", nullptr, F::RightLittle, 39)
      << key(-1, 566, kSpaceRow, "Ctrl", nullptr, F::RightLittle, 38);
    // The bumps are set in one pass after the table is filled, by picture number: 5 for F and 9
    // for J. A change to the letter numbering carries over, since both go through letter().
    for (KeyCap& c : k)
        c.homeBump = c.number == letter('f') || c.number == letter('j');
    return k;
}

// Digits follow their numbers, not their places: 7 stands first in its row and has number 58 + 7 =
// 65. "+" and Enter are 76 high to span two rows: "+" reaches from 129 to 205, 4 pixels short of
// Enter at 209. "0" is 73 wide and ends at 310, before "." at 315.
QVector<KeyCap> buildKeypad() {
    using F = Finger;
    QVector<KeyCap> k;
    // Digit d is picture number 58 + d.
    k << key(-1, 237, 89, "Num", nullptr, F::RightIndex)
      << key(68, 276, 89, "/", nullptr, F::RightMiddle)
      << key(69, 314, 89, "*", nullptr, F::RightRing)
      << key(70, 352, 89, "-", nullptr, F::RightLittle)
      << key(65, 237, 129, "7", nullptr, F::RightIndex)
      << key(66, 275, 129, "8", nullptr, F::RightMiddle)
      << key(67, 313, 129, "9", nullptr, F::RightRing)
      << key(71, 352, 129, "+", nullptr, F::RightLittle, kKeyWidth, 76)
      << key(62, 237, 169, "4", nullptr, F::RightIndex)
      << key(63, 275, 169, "5", nullptr, F::RightMiddle)
      << key(64, 313, 169, "6", nullptr, F::RightRing)
      << key(59, 237, 209, "1", nullptr, F::RightIndex)
      << key(60, 275, 209, "2", nullptr, F::RightMiddle)
      << key(61, 313, 209, "3", nullptr, F::RightRing)
      << key(72, 352, 209, "Enter", nullptr, F::RightLittle, kKeyWidth, 76)
      << key(58, 237, 249, "0", nullptr, F::Thumb, 73)
      << key(73, 315, 249, ".", nullptr, F::RightRing);
    // Number 63 is the digit 5, from 58 + 5.
    for (KeyCap& c : k)
        c.homeBump = c.number == 63;
    return k;
}

} // namespace

// The static is filled once, on the first call, and lives until the program ends, so references
// and pointers into it stay valid. Being const, it cannot be reallocated under them.
const QVector<KeyCap>& MainKeyboardKeys() {
    static const QVector<KeyCap> keys = buildMain();
    return keys;
}

// Kept in the same way as the main table, and built separately, when first asked for.
const QVector<KeyCap>& KeypadKeys() {
    static const QVector<KeyCap> keys = buildKeypad();
    return keys;
}

// The result points into one of the static tables: the caller must not delete it and has to expect
// null for a number no key carries, such as 33 or 74.
const KeyCap* KeyCapByNumber(int number) {
    // Without this, -1 would match the first key lacking a picture number, Caps Lock, as if it had
    // been asked for.
    if (number < 0)
        return nullptr;
    // The list holds addresses of the tables, so nothing is copied and the returned pointer
    // outlives the loop. For 63 the main table is searched in vain, then the keypad gives "5".
    for (const QVector<KeyCap>* table : {&MainKeyboardKeys(), &KeypadKeys()})
        for (const KeyCap& c : *table)
            if (c.number == number)
                return &c;
    return nullptr;
}
