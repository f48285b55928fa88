// The word drill: the words of a word library (english/word/<EngWord.Lesson>) from the start
// letter to the end letter of the range, each shown with its Chinese meaning and, when
// EngWord.Speech is on, spoken; the user types the word while the next key is pointed out
// on the keyboard, and Enter at the end of the word moves on.
#pragma once

#include "english/keydrillwindow.h"
#include "english/wordlist.h"

class frmEngWord : public KeyDrillWindow {
    Q_OBJECT
public:
    explicit frmEngWord(QWidget* parent = nullptr);
    ~frmEngWord() override;

    InputBox* Text3 = nullptr;  // the meaning

protected:
    void opened() override;
    void closing() override;
    void moveOn() override;
    int cursorTip() const override;
    void clockTick() override;

private:
    void showWord(const WordItem& item);
    void showCount();
    WordList m_list;
};
