// The whack-a-mole game "打地鼠": moles holding a letter or a Chinese character pop up from
// ten holes in the lawn, each counting down the seconds it stays. Typing a mole's character
// whacks it; a mole whose countdown runs out eats a flower, and the eighth eaten flower loses
// the game. Surviving until the time is up wins. The rules live in MoleGame; this window
// shows them and drives them from its timers.
#pragma once

#include <QHash>
#include <QPixmap>
#include <memory>

#include "games/gamewindow.h"
#include "games/molegame.h"

class QTimer;

class frmGameMou : public GameWindow {
    Q_OBJECT
public:
    explicit frmGameMou(QWidget* parent = nullptr);
    ~frmGameMou() override;

    PictureBox* ds2 = nullptr;   // the title picture, until the first start
    PictureBox* ds3 = nullptr;   // the lawn
    PictureBox* Pic_char[MoleGame::kHoles] = {};       // the moles, by hole
    PictureBox* Pic_wolf[MoleGame::kFlowers] = {};     // the eaten flowers
    QTimer* Timer_mouse[MoleGame::kSlots] = {};        // one countdown per mole slot
    QTimer* Timer_move = nullptr;    // a new mole
    QTimer* Timer_spare = nullptr;   // 1000 ms: the clock
    QTimer* Timer_whack = nullptr;   // the whacked moles' frames

    static const QPoint kHolePlaces[MoleGame::kHoles];

    const MoleGame& game() const { return *m_game; }
    bool gameRunning() const override { return m_game->running(); }

    // One tick of each timer, for tests and the benchmark.
    void spareTick() override;
    void moveTick();
    void moleTick(int slot);
    void whackTick();

protected:
    void opened() override;
    void startGame(int minutes) override;
    void setGamePaused(bool paused) override;
    void stopGame() override;
    void haltGame() override;
    void typedChar(QChar ch) override;

private:
    void drawMole(int slot);
    void showCountdown(int slot);
    void endWhacks();

    std::unique_ptr<MoleGame> m_game;
    QPixmap m_mole[MoleGame::kHoles];       // each hole's mole without its countdown
    int m_whackFrame[MoleGame::kHoles] = {};  // 3, 2, 1 while a whacked mole shows; 0 none
};
