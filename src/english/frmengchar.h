// The key-position drills: frmEngChar over the main keyboard, frmEngChar1 over the numeric
// keypad. Each line of the lesson file (english/character/<EngChar.Lesson>) is retyped in
// text2 while the next key is pointed out on the keyboard; Enter at the end of a line moves
// on and scores 100. EngChar.Lesson alone decides the keyboard the keys are looked up on
// and the progress pair used: "0.txt" the main keyboard with CurWord/WordNums, anything
// else the keypad with NumCurWord/NumWordNums.
#pragma once

#include "english/keydrillwindow.h"
#include "english/keylesson.h"

class frmEngChar : public KeyDrillWindow {
    Q_OBJECT
public:
    explicit frmEngChar(QWidget* parent = nullptr);
    ~frmEngChar() override;

    // The progress pair in use (fields of Settings.EngChar).
    qint32 resumePosition() const { return *m_resumePos; }
    qint32 score() const { return *m_score; }

protected:
    frmEngChar(QWidget* parent, const QString& background);
    void opened() override;
    void closing() override;
    void moveOn() override;
    int cursorTip() const override;

private:
    static bool mainLesson();
    bool m_main;  // EngChar.Lesson was "0.txt" when the window opened
    qint32* m_resumePos;
    qint32* m_score;
    KeyLesson m_lesson;
};

class frmEngChar1 : public frmEngChar {
    Q_OBJECT
public:
    explicit frmEngChar1(QWidget* parent = nullptr);
};
