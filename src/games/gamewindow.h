// What the two game windows share: the left-hand panel (the start, pause and stop buttons
// drawn in the background with their lit pictures, the time-limit box and the three blue
// figures), the hover rules of the buttons, the keys (every character typed, by key or by an
// input-method commit, goes to the game one by one) and the end of a won or lost game.
#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>

#include "shell/practicewindow.h"

class DrawnButton;
class PictureBox;
class QLabel;
class QLineEdit;

class GameWindow : public PracticeWindow {
    Q_OBJECT
public:
    PictureBox* Pic_start = nullptr;
    PictureBox* Pic_pause = nullptr;
    PictureBox* Pic_stop = nullptr;
    QLineEdit* Text1 = nullptr;  // the time limit in minutes
    QLabel* Lb_time = nullptr;
    QLabel* Lb_Rate = nullptr;
    QLabel* Lb_Ok = nullptr;

    // The three buttons as a click on them does it.
    void clickStart();
    void clickPause();
    void clickStop();
    // The pause button's tool tip: "暂停" while it pauses, "继续" while it continues.
    QString pauseToolTip() const;
    // Characters typed (keys or an input-method commit), handled one by one.
    void typeText(const QString& text);

    virtual bool gameRunning() const = 0;

protected:
    GameWindow(QWidget* parent, const QString& background, QPoint startSpot);

    // Starts a game of the given minutes (the window checked the time limit).
    virtual void startGame(int minutes) = 0;
    virtual void setGamePaused(bool paused) = 0;
    // The stop button's steps.
    virtual void stopGame() = 0;
    // The first steps of a won or lost game's end, before the play-again question: at least
    // the game's clocks stop. What stays on the board while the question is asked is the
    // game's own (stopGame clears the rest after it).
    virtual void haltGame() = 0;
    virtual void typedChar(QChar ch) = 0;
    // The game's one-second step, run by the window's clock.
    virtual void spareTick() = 0;

    // A game still running when the window closes is dropped; nothing is written.
    void closing() override { stopGame(); }
    void clockTick() override { spareTick(); }
    // A picture of the library, read once per window.
    const QPixmap& picture(const QString& name);

    // After the stop steps: the start button's picture and the hover state.
    void showStopped();
    // The end of a won or lost game: the game halts, its sound plays and the picture message
    // box asks with its picture whether to play again. Then the game stops; the first answer
    // starts the next game, the other leaves the window stopped.
    void endGame(const QString& effect, const QString& picture);
    // The figures after a key press or a hit.
    void showFigures(const QString& accuracy, int hits, bool hit);

    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    bool event(QEvent* e) override;

private:
    void updateHover(const QPoint& p);
    void setPauseFace(bool paused);

    DrawnButton* m_start = nullptr;
    DrawnButton* m_pause = nullptr;
    DrawnButton* m_stop = nullptr;
    bool m_paused = false;  // set by a pause; cleared by a continue or a new start
    QHash<QString, QPixmap> m_pictures;
    QPoint m_mouse{-1, -1};
    int m_minutes = 0;
    bool m_started = false;
};
