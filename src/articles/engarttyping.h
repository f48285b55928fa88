// How the English article window follows the typing: a reading position in the lesson text,
// judged one key stroke at a time. Each line must be ended with Enter exactly where the
// reference line ends; keys that would run past a line end, or past the end of the text, are
// refused; Backspace takes back a character or a whole line break. No widgets here.
//
// Positions count from 1. The typing position is the next reference character to type, and
// the highlight sits on it; the input box holds what was typed since the start position.
#pragma once

#include <QString>
#include <QtGlobal>

class EnglishArticleTyping {
public:
    enum class Key { Refused, Accepted, LessonComplete };

    // A new practice of the text, beginning at a position (EnglishStartPosition).
    void begin(const QString& text, int startPosition);
    // The lesson again from character 1 (also after a new lesson was loaded).
    void restart(const QString& text) { begin(text, 1); m_curWord = 1; }

    // Backspace's key-down, with the last character of the input. False when refused: the
    // position is the start position. Otherwise the position moves back one character, or
    // back over a whole line break (CR LF) to its CR; a taken-back character lowers the
    // typed count, and the correct count when it was typed right.
    bool backspace(QChar lastInput);
    // Enter: accepted where the reference line ends (the position moves to the next line's
    // first character), refused elsewhere; at the last line end, or one character before
    // the end of the text, the lesson is complete.
    Key enter();
    // Any other character: refused where a line must be ended with Enter and past the end
    // of the text (then promptEnter() is set); otherwise the position moves on by one.
    Key character();
    // Judges the last character of the input after an accepted key: it is counted as typed,
    // and as correct when it equals the reference character just passed. Returns whether
    // it was correct.
    bool judge(QChar lastInput);
    // Takes back the character or Enter last accepted while it is not yet judged: its input
    // never arrived (the input box put it elsewhere and the window undid that). The position,
    // the resume position and the Enter prompt are as before the key; the counts never moved.
    // False when there is no such key.
    bool takeBackKey();

    int position() const { return m_position; }       // the typing position (TypePos)
    int startPosition() const { return m_start; }
    int typed() const { return m_typed; }
    int correct() const { return m_correct; }
    // Position of the reference character last accepted (EngArt.CurWord).
    qint32 curWord() const { return m_curWord; }
    void setCurWord(qint32 curWord) { m_curWord = curWord; }
    // Set once the text has been typed to its end without a line break: Enter is wanted.
    bool promptEnter() const { return m_promptEnter; }
    int length() const { return int(m_text.size()); }
    // The reference character at a position; a null character outside the text.
    QChar at(int position) const;

private:
    QString m_text;
    int m_position = 1;
    int m_start = 1;
    int m_typed = 0;
    int m_correct = 0;
    qint32 m_curWord = 1;
    bool m_promptEnter = false;
    // What the last accepted key changed, as it was before it.
    struct BeforeKey {
        int position = 1;
        qint32 curWord = 1;
        bool promptEnter = false;
    } m_beforeKey;
    bool m_keyUnjudged = false;  // an accepted key waits for its input to be judged
    void noteKey() {
        m_beforeKey = {m_position, m_curWord, m_promptEnter};
        m_keyUnjudged = true;
    }
};
