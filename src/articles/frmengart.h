// The English article window "文章练习": the user types an English article line by line.
// The lesson keeps its line breaks and each line is ended with Enter exactly where the
// reference line ends; every key stroke is judged against the typing position; a wrong key
// is not refused but counted; keys that would run past a line end are refused.
#pragma once

#include <QString>

#include "articles/articlewindow.h"
#include "articles/engarttyping.h"

struct KeyStroke;

class frmEngArt : public ArticleWindow {
    Q_OBJECT
public:
    explicit frmEngArt(QWidget* parent = nullptr);

    // Window state, for tests and the benchmark.
    const EnglishArticleTyping& typing() const { return m_typing; }
    int lastLine() const { return m_lastLine; }

protected:
    void opened() override;
    void closing() override;
    void clockTick() override;

private:
    void onKeyDown(KeyStroke& key);
    void onKeyPress(KeyStroke& key);
    void onChange();
    void onSelChange();
    // Judges the last character of the input and colours it.
    void judgeLast();
    void showAccuracy();
    // Text that reached the input without a key stroke of its own (an input method's
    // commit): each character is taken as if typed; any other edit is undone.
    void takeForeignEdit();
    // A character key (Enter) of the typed text: true when it goes into the input.
    bool typeCharacter();
    bool typeEnter();
    void completeLesson();
    void restartLesson() override;
    void syncCurWord();
    // Puts what the window accepted back into the input box from a place on, with its colours.
    void restoreInput(int from);
    // Takes back an accepted key whose character never reached the end of the input.
    void takeBackKey();
    bool rightAt(int k) const;

    EnglishArticleTyping m_typing;
    QString m_input;             // what the input box holds, as the window accepted it
    bool m_busy = false;         // a Backspace's deletion is on its way, or a key is judged
    bool m_refusedBackspace = false;
    bool m_keyAccepted = false;  // an accepted key is on its way into the input
    int m_lastLine = 1;
    int m_lessonRun = 0;         // counts lesson restarts
};
