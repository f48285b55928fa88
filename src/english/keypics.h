// The keyboard pictures of the English drills: which highlighted key picture answers a typed
// character, where each key lies on the keyboard pictures, and the finger-guide hint of a
// key-drill lesson line. No widgets here.
//
// Key picture names are "mychar" and a number, "mychar0" to "mychar73" without 33 to 39;
// each is also a bitmap of the picture library showing that key lit. A character with no
// key gets "unknow", which has no bitmap and no place.
#pragma once

#include <QPoint>
#include <QString>

enum class KeyboardKind { Main, Keypad };

// The name of the main-keyboard key that types the character (both characters of a key give
// the same name; letters regardless of case), or "unknow".
QString KeyPicName(int keyCode);
// The name of the numeric-keypad key that types the character, or "unknow".
QString PadKeyPicName(int keyCode);
// KeyPicName or PadKeyPicName by keyboard.
QString KeyPicNameFor(KeyboardKind kind, int keyCode);

// Left and top of the key picture in the practice window (the keyboard pictures are drawn
// at its top-left corner); (0, 0) for any other name. A left of 0 means "no key".
QPoint KeyPicPos(const QString& name);

// The hint of a key-drill lesson line from its first four characters: hand, finger, key
// row and lesson mark ("lf11" -> "左手 食指 中档键 课程1"), or "数字小键盘的练习" for "1111".
QString LessonTitle(const QString& header);

// Size of the keyboard pictures (both keyboards).
inline constexpr int kKeyboardPictureWidth = 631;
inline constexpr int kKeyboardPictureHeight = 369;
