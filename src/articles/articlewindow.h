// What the Chinese and English article windows share: the reference box over the input box,
// the status strip at the bottom (lesson caption, code tip or prompt, accuracy, the progress
// bar with its text, the elapsed time) on the window's picture, the loading and advancing of
// lessons, the end-of-lesson choice and the saving of the resume keys.
//
// A lesson that cannot be loaded leaves the window whole: the reference box says why, the
// input box is disabled, and closing writes nothing.
#pragma once

#include <QString>

#include "articles/lessonlibrary.h"
#include "core/selfedit.h"
#include "shell/practicewindow.h"

class InputBox;
class QLabel;

class ArticleWindow : public PracticeWindow {
    Q_OBJECT
public:
    // Controls, named as the window's designer named them.
    InputBox* Text1 = nullptr;   // reference box
    InputBox* Text2 = nullptr;   // input box
    QLabel* Label1 = nullptr;    // lesson caption
    QLabel* Label2 = nullptr;    // elapsed time
    QLabel* Label3 = nullptr;    // progress text
    QLabel* Label4 = nullptr;    // code tip (Chinese) or "请回车换行" (English)
    QLabel* Label5 = nullptr;    // accuracy
    QWidget* Shape1 = nullptr;   // progress bar

    static constexpr int kBarLength = 208;

    bool lessonLoaded() const { return m_lesson.ok; }
    const QString& lessonText() const { return m_lesson.text; }
    int lessonLength() const { return m_lesson.length(); }
    // Width of the progress bar in pixels (0 when hidden).
    int barLength() const;

protected:
    ArticleWindow(ArticleLanguage language, QWidget* parent);

    ArticleSettings settings() const { return ArticleSettingsOf(m_language); }

    // Loads the lesson of the settings into the reference box; without one, shows why and
    // disables the input box.
    void LoadLesson();
    // The next lesson number into the settings, then LoadLesson.
    void NextLesson();
    // The end-of-lesson choice: next lesson, the same again (both restart the window on the
    // lesson), or close the window.
    void endOfLessonChoice();
    // Starts typing the loaded lesson from its first character.
    virtual void restartLesson() = 0;
    void showCaption();
    // Highlights the reference character at a position (counted from 1) as CursorTip asks
    // and keeps it in view; returns the highlighted text (empty when none).
    QString highlightAt(int position);
    // Progress of done characters out of the lesson: the text and the bar.
    void showProgress(int done);
    // Empties the input box without the window's change handling.
    void clearInput();
    // Puts the caret at the end of the input without the window's selection handling.
    void caretToEnd();
    // Writes CurWord and Lesson when ContinueLast is on and a lesson is loaded.
    void saveResume();

    // The window's own edits of its boxes are running: their events are not the user's.
    SelfEditCount m_selfEdit;

    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void layoutControls();

    ArticleLanguage m_language;
    LessonText m_lesson;
    QPixmap m_strip;
};
