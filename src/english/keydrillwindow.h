// What the key drills and the word drill share: a keyboard picture as background, the
// practice text (Text1) over the user's input (text2), the highlighted next key (Picture1),
// red crosses on keys pressed wrongly, and the judging of every key stroke against the
// character at TypePos.
//
// Keys are judged in text2's KeyPress: Tab is ignored, Enter at the end of the text moves
// on (moveOn()), Backspace steps back, the expected character is let through and anything
// else is swallowed with a cross. Text that reaches text2 without a key stroke (an
// input-method commit) is judged character by character in the same way, so text2 only ever
// holds the part of the practice text typed correctly.
#pragma once

#include <QString>

#include "core/selfedit.h"
#include "english/keypics.h"
#include "english/lessonfile.h"
#include "shell/practicewindow.h"

class InputBox;
class PictureBox;
class QLabel;
struct KeyStroke;

class KeyDrillWindow : public PracticeWindow {
    Q_OBJECT
public:
    InputBox* Text1 = nullptr;     // the practice text
    InputBox* text2 = nullptr;     // the user's input
    PictureBox* Picture1 = nullptr;  // the highlighted next key
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;      // elapsed time
    QLabel* Label3 = nullptr;

    KeyboardKind keyboardKind() const { return m_kind; }
    bool afterBackspace() const { return m_afterBackspace; }

protected:
    // background: the window's picture in forms.rcc.
    KeyDrillWindow(QWidget* parent, const QString& background, KeyboardKind kind);

    // Enter at the end of the practice text.
    virtual void moveOn() = 0;
    // Characters of Text1 marked as the next to type (the CursorTip setting).
    virtual int cursorTip() const = 0;
    // Keyboard flag for PlayKeySound.
    virtual int keySoundFlag() const { return m_kind == KeyboardKind::Main ? 1 : 0; }

    // Puts a new practice text up: TypePos 1, the first character marked and pointed out,
    // text2 emptied and focused.
    void showPracticeText(const QString& text);
    // Shows messages in order (OK button, no icon). False when the window has gone meanwhile.
    bool showNotices(const Notices& notices);
    // Marks `cursorTip()` characters of Text1 from offset.
    void markFrom(int offset);
    // The end of opening: highlight shown, clock started, focus in text2.
    void finishOpening();

    void clockTick() override;

private:
    void onKeyPress(KeyStroke& k);
    void onChange();
    void onSelChange();
    // Resets text2 to the part of the practice text typed so far.
    void syncInput();

    KeyboardKind m_kind;
    bool m_afterBackspace = false;
    SelfEditCount m_selfEdit;
};
