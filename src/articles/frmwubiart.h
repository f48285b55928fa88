// The Chinese article window "中文文章练习": the user types a Chinese article with the Wubi
// input method; every character is compared with the reference character at its place,
// coloured black or red and answered with a sound; the window shows the accuracy, the
// progress, the elapsed time and, on request, the Wubi code of the next character.
//
// Everything happens in the input box's Change: input methods commit text without any key
// stroke, and a commit of several characters compares each of them in order.
#pragma once

#include "articles/articlewindow.h"
#include "articles/errortally.h"

struct KeyStroke;

class frmWubiArt : public ArticleWindow {
    Q_OBJECT
public:
    explicit frmWubiArt(QWidget* parent = nullptr);

    // Window state, for tests and the benchmark.
    int start() const { return m_start; }             // reference position of the first input character
    int previousLength() const { return m_previous; } // input characters already compared
    int errors() const { return m_tally.errors(); }

protected:
    void opened() override;
    void closing() override;
    void clockTick() override;

private:
    void onChange();
    void onKeyPress(KeyStroke& key);
    void onSelChange();
    void compareInput();
    void completeLesson();
    void restartLesson() override;
    void showCodeTip(const QString& highlighted);

    int m_start = 1;
    int m_previous = 0;
    bool m_busy = false;
    ErrorTally m_tally;
};
