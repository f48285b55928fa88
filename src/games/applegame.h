// The rules of the apple game "吃苹果", without widgets: the character slots, their columns
// and steps, the wolves, the clock, hits and accuracy. The window drives them from its
// timers and keys and shows what they say.
//
// Apples start below the board, one apple height apart, and rise by their step every move
// tick; an apple that leaves the top unharmed calls a wolf, and the seventh wolf loses the
// game. Typing an apple's character while it is on the board eats it.
#pragma once

#include <QString>
#include <QVector>
#include <array>

#include "games/gamechars.h"

// Sizes that the pictures fix: the board, the big apple (its width and height are the grid
// of the board) and the small apples.
struct AppleGeometry {
    int boardWidth = 490;
    int boardHeight = 303;
    int gridWidth = 49;      // width of the big apple: the width of a column
    int gridHeight = 50;     // height of the big apple: the gap between new apples
    int appleHeight = 52;    // height of a small apple's picture
};

struct AppleSlot {
    GameChar ch;
    int left = 0;
    int top = -100;     // -100: free
    int step = 3;       // pixels per move tick
    bool visible = false;  // its picture is on show
    int shownTop = 0;      // where its picture is on show
    bool eaten = false;    // shows the eaten apple until the slot is filled again
    bool isFree() const { return top == -100; }
};

class AppleGame {
public:
    static constexpr int kFree = -100;
    static constexpr int kSlots = 10;
    static constexpr int kWolves = 7;

    AppleGame(bool chinese, int charNums, AppleGeometry geometry = {});

    // Milliseconds between move ticks for a speed of 1 to 100: 200 - 2 x speed, and 2 at
    // 100 as at 99 (a zero interval would never move the apples).
    static int moveInterval(int speed);
    // Pixels per tick of an apple made when the given seconds are left.
    static int stepFor(int secondsLeft) { return secondsLeft % 5 == 0 ? 10 : 3; }

    bool chinese() const { return m_chinese; }
    int usedSlots() const { return m_used; }
    int columns() const;
    const AppleGeometry& geometry() const { return m_geo; }
    const AppleSlot& slot(int i) const { return m_slots[size_t(i)]; }

    bool running() const { return m_running; }
    bool paused() const { return m_paused; }
    // The seventh wolf has come: the eater walks to the big apple; the game ends with
    // finishLoss().
    bool losing() const { return m_losing; }
    int secondsLeft() const { return m_secondsLeft; }
    int wolves() const { return m_wolves; }
    int hits() const { return m_hits; }
    int presses() const { return m_presses; }
    QString timeText() const { return GameTimeText(m_secondsLeft); }
    QString accuracyText() const { return GameAccuracyText(m_hits, m_presses); }

    // A new game of the given minutes (any running one is dropped).
    void start(int minutes);
    // Ends the game: every used slot free and hidden.
    void stop();
    // Pausing freezes the clock and the apples; keys still count.
    void setPaused(bool paused);

    // Every second: the clock, and new apples for the free slots. won: the time is up (the
    // game is over, its apples still on show until stop() or start()).
    struct Second {
        bool won = false;
        QVector<int> filled;  // slots given a new apple
    };
    Second spareTick();

    // Every move tick: the apples rise. escaped: slots whose apple left the top (in order),
    // each calling a wolf; lost: the seventh wolf came (the wolf count is back at 0).
    struct Move {
        QVector<int> escaped;
        int firstWolf = 0;  // index of the wolf the first escape calls
        bool lost = false;
    };
    Move moveTick();
    // After the eater has eaten the big apple: the game is over.
    void finishLoss();

    // A typed character: the slot whose apple was eaten, or -1. Counts the key while a game
    // runs (also while paused or while the eater walks).
    int keyPress(QChar typed);

private:
    void fillSlot(int i);

    bool m_chinese;
    int m_used;
    AppleGeometry m_geo;
    std::array<AppleSlot, kSlots> m_slots{};
    bool m_running = false;
    bool m_paused = false;
    bool m_losing = false;
    int m_secondsLeft = 0;
    int m_wolves = 0;
    int m_hits = 0;
    int m_presses = 0;
};
