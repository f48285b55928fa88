// The apple game "吃苹果": apples marked with a letter or a Chinese character rise from the
// bottom of the board; typing an apple's character eats it. An apple that escapes at the top
// calls a wolf; at the seventh wolf the eater walks down to the big apple and the game is
// lost. Surviving until the time is up wins. The rules live in AppleGame; this window shows
// them and drives them from its timers.
#pragma once

#include <QHash>
#include <QPixmap>
#include <memory>

#include "games/applegame.h"
#include "games/gamewindow.h"

class QTimer;

class frmGameApp : public GameWindow {
    Q_OBJECT
public:
    explicit frmGameApp(QWidget* parent = nullptr);
    ~frmGameApp() override;

    PictureBox* Pg2 = nullptr;          // the title picture, until the first start
    PictureBox* Pg3 = nullptr;          // the board
    PictureBox* Pic_char[AppleGame::kSlots] = {};
    PictureBox* Pic_wolf[AppleGame::kWolves] = {};
    PictureBox* Pic_eat = nullptr;      // the eater
    PictureBox* Pic_apple = nullptr;    // the big apple
    QTimer* Timer_wolf = nullptr;       // 300 ms: the wolves' frames
    QTimer* Timer_apple = nullptr;      // 200 ms: the big apple's frames
    QTimer* Timer_move = nullptr;       // the apples rise
    QTimer* Timer_spare = nullptr;      // 1000 ms: the clock and new apples
    QTimer* Timer_eat = nullptr;        // the eater's walk and meal after the seventh wolf

    const AppleGame& game() const { return *m_game; }
    bool gameRunning() const override { return m_game->running(); }

    // One tick of each timer, for tests and the benchmark.
    void spareTick() override;
    void moveTick();
    void appleTick();
    void wolfTick();
    void eaterTick();

protected:
    void opened() override;
    void startGame(int minutes) override;
    void setGamePaused(bool paused) override;
    void stopGame() override;
    void haltGame() override;
    void typedChar(QChar ch) override;

private:
    void drawApple(int i);
    void showSlots(bool moves);
    void hideUsedSlots();
    void stopTimers();
    void startEater();

    std::unique_ptr<AppleGame> m_game;
    bool m_bigAppleFrame = false;
    bool m_wolfFrame[AppleGame::kWolves] = {};
    // Apple pictures are moved at most about 60 times a second: every m_paintEvery-th tick.
    int m_paintEvery = 1;
    int m_tick = 0;
    enum class EaterPhase { Walking, Eating, Chewing } m_eaterPhase = EaterPhase::Walking;
};
