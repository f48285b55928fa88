// The rules of the whack-a-mole game "打地鼠", without widgets: the mole slots, the list of
// free holes, each mole's countdown, the eaten flowers, the clock, hits and accuracy.
//
// A new mole comes up at most once per move tick while fewer than CharNums are up; it takes
// a free hole other than the one freed last (while another is free) and stays up OverTime
// seconds. A mole whose countdown runs out escapes and eats a flower; the eighth eaten
// flower loses the game. Typing a mole's character whacks it.
#pragma once

#include <QString>
#include <QVector>
#include <array>

#include "games/gamechars.h"

struct MoleSlot {
    GameChar ch;        // null: free
    int countdown = 0;  // seconds the mole still stays up
    int hole = -1;
    bool isFree() const { return ch.isNull(); }
};

class MoleGame {
public:
    static constexpr int kSlots = 10;
    static constexpr int kHoles = 10;
    static constexpr int kFlowers = 8;

    MoleGame(bool chinese, int charNums, int overTime);

    // Milliseconds between move ticks for a speed of 1 to 100: 1000 - 5 x speed.
    static int moveInterval(int speed);

    bool chinese() const { return m_chinese; }
    int usedSlots() const { return m_used; }
    int overTime() const { return m_overTime; }
    const MoleSlot& slot(int i) const { return m_slots[size_t(i)]; }
    // The countdown of a slot is shown in red once it has counted down below 4 (the first
    // value is always blue).
    bool countdownRed(int i) const;
    const QVector<int>& freeHoles() const { return m_freeHoles; }

    bool running() const { return m_running; }
    bool paused() const { return m_paused; }
    int secondsLeft() const { return m_secondsLeft; }
    int escapes() const { return m_escapes; }
    int hits() const { return m_hits; }
    int presses() const { return m_presses; }
    int molesUp() const { return m_molesUp; }
    QString timeText() const { return GameTimeText(m_secondsLeft); }
    QString accuracyText() const { return GameAccuracyText(m_hits, m_presses); }

    void start(int minutes);
    // Ends the game: every slot free (its hole keeps whatever the window shows until start).
    void stop();
    // Pausing freezes the clock, new moles and every mole's countdown; keys still count.
    void setPaused(bool paused);

    // Every move tick: the slot given a new mole, or -1.
    int moveTick();

    // Every second of a slot's own timer.
    struct MoleTick {
        enum Kind { Nothing, CountedDown, Escaped } kind = Nothing;
        int hole = -1;
        int flower = -1;    // the flower the escaped mole ate
        bool lost = false;  // the eighth flower (the escape count is back at 0)
    };
    MoleTick moleTick(int i);

    // Every second of the game clock: true when the time is up (the game is then over).
    bool spareTick();

    // A typed character: the slot whose mole was whacked, with its hole, or slot -1. The
    // slot is free at once; the hole stays taken until releaseHole() (the window shows the
    // whacked mole there meanwhile).
    struct Whack {
        int slot = -1;
        int hole = -1;
    };
    Whack keyPress(QChar typed);
    void releaseHole(int hole);

private:
    void takeHole(int hole);
    void freeHole(int hole);

    bool m_chinese;
    int m_used;
    int m_overTime;
    std::array<MoleSlot, kSlots> m_slots{};
    QVector<int> m_freeHoles;
    bool m_running = false;
    bool m_paused = false;
    int m_secondsLeft = 0;
    int m_escapes = 0;
    int m_hits = 0;
    int m_presses = 0;
    int m_molesUp = 0;
};
