// Typing into a window under test as the user does.
#pragma once

#include <QString>

class QWidget;

// Key strokes, one character at a time; any character, Chinese included (QTest::keyClicks
// stops at characters outside Latin-1).
void TypeText(QWidget* box, const QString& text);
// An input method's commit: the text arrives without a key stroke.
void CommitText(QWidget* box, const QString& text);
