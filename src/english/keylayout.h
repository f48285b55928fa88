// Every key drawn on the two keyboard pictures of the English drills: its place and size,
// its captions and the finger that types it. The key pictures, the highlighted key bitmaps
// and KeyPicPos all come from these tables, so a highlight always lies on its key.
// No widgets here (the artwork generator uses this file too).
#pragma once

#include <QRect>
#include <QVector>

enum class Finger {
    LeftLittle, LeftRing, LeftMiddle, LeftIndex, Thumb,
    RightIndex, RightMiddle, RightRing, RightLittle
};

struct KeyCap {
    int number;          // key picture number ("mychar<number>"), -1 for keys without one
    QRect rect;          // place and size on the keyboard picture
    const char* label;   // main caption (UTF-8): the unshifted character or the key's name
    const char* shifted; // the shifted character shown above the caption, or nullptr
    Finger finger;
    bool homeBump = false;  // F and J (and keypad 5): the raised mark for the index finger
};

// Standard key size on both pictures.
inline constexpr int kKeyWidth = 35;
inline constexpr int kKeyHeight = 36;

const QVector<KeyCap>& MainKeyboardKeys();
const QVector<KeyCap>& KeypadKeys();
// The key with that picture number on either keyboard, or nullptr.
const KeyCap* KeyCapByNumber(int number);
