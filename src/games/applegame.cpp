/*
 * Holds the rules of a typing game in which apples carrying characters rise from below the board;
 * it draws nothing itself. After start(), spareTick takes a second off the clock and fills free
 * slots, moveTick raises the apples, and keyPress takes out one whose character was typed. kFree
 * in a slot's top marks it as free for the next filling. A loss comes in two steps: moveTick sets
 * m_losing, and the game stops running at finishLoss.
 */
#include "games/applegame.h"

#include <QtGlobal>

#include "core/random.h"

AppleGame::AppleGame(bool chinese, int charNums, AppleGeometry geometry)
    : m_chinese(chinese), m_used(qBound(1, charNums, kSlots)), m_geo(geometry) {}

int AppleGame::moveInterval(int speed) {
    // Speed 1 gives 198 and 50 gives 100; 99 and 100 both give 2, since the lower limit keeps 100
    // from giving 0.
    return qMax(2, 200 - 2 * qBound(1, speed, 100));
}

int AppleGame::columns() const {
    return m_geo.gridWidth > 0 ? m_geo.boardWidth / m_geo.gridWidth : 1;
}

void AppleGame::start(int minutes) {
    stop();
    m_running = true;
    m_paused = false;
    m_losing = false;
    m_secondsLeft = minutes * 60;
    m_wolves = m_hits = m_presses = 0;
}

// The clock and the counts are left alone, so they can still be read after a stop; start() resets
// them.
void AppleGame::stop() {
    m_running = false;
    m_losing = false;
    for (int i = 0; i < m_used; ++i) {
        AppleSlot& s = m_slots[size_t(i)];
        s.top = kFree;
        s.visible = false;
        s.eaten = false;
    }
}

void AppleGame::setPaused(bool paused) { m_paused = paused; }

AppleGame::Second AppleGame::spareTick() {
    Second result;
    if (!m_running || m_paused)
        return result;
    if (m_secondsLeft > 0)
        --m_secondsLeft;
    // Tested before the win, so a clock that reaches 0 while a loss is pending cannot turn it into
    // one.
    if (m_losing)
        return result;  // the seventh wolf has come: the loss stands, no new apples
    if (m_secondsLeft == 0) {
        m_running = false;
        result.won = true;
        return result;
    }
    ReseedRandom();
    for (int i = 0; i < m_used; ++i) {
        if (!m_slots[size_t(i)].isFree())
            continue;
        fillSlot(i);
        if (!m_slots[size_t(i)].isFree())
            result.filled << i;
    }
    return result;
}

void AppleGame::fillSlot(int i) {
    AppleSlot& s = m_slots[size_t(i)];
    const GameChar ch = DrawGameChar(m_chinese);
    if (ch.isNull())
        return;  // no table to draw from: the slot stays free
    s.ch = ch;
    s.step = stepFor(m_secondsLeft);
    const double perRow = m_geo.gridWidth > 0 ? double(m_geo.boardWidth) / m_geo.gridWidth : 1.0;
    // On a board 600 wide with a grid of 50, a draw of 0.5 gives column 6, so left is 300.
    auto drawColumn = [&] { return int(RandomNumber() * perRow) * m_geo.gridWidth; };
    s.left = drawColumn();
    // Redrawn until they differ from every other apple in play (a letter twice would
    // leave one of them untypable; apples in one column would rise as a stack).
    int others = 0;
    auto taken = [&](auto same) {
        for (int j = 0; j < m_used; ++j)
            if (j != i && !m_slots[size_t(j)].isFree() && same(m_slots[size_t(j)]))
                return true;
        return false;
    };
    for (int j = 0; j < m_used; ++j)
        others += j != i && !m_slots[size_t(j)].isFree();
    // Redraws until the letter is unused, so there must be more letters to draw from than slots in
    // play.
    if (!m_chinese)
        while (taken([&](const AppleSlot& o) { return o.ch.ch == s.ch.ch; }))
            s.ch = DrawGameChar(false);
    // With as many other apples as columns, the redraw might never end; a shared column is
    // accepted then.
    if (columns() > others)
        while (taken([&](const AppleSlot& o) { return o.left == s.left; }))
            s.left = drawColumn();
    // Apples start below the board, each slot one grid height further down: with a grid height of
    // 60 and a board height of 400, slot 3 starts at 580.
    s.top = i * m_geo.gridHeight + m_geo.boardHeight;
    s.visible = false;
    s.eaten = false;
}

AppleGame::Move AppleGame::moveTick() {
    Move result;
    // Read before the loop, because a loss sets m_wolves back to 0.
    result.firstWolf = m_wolves;
    if (!m_running || m_paused || m_losing)
        return result;
    for (int i = 0; i < m_used; ++i) {
        AppleSlot& s = m_slots[size_t(i)];
        if (s.top > -m_geo.appleHeight) {
            if (s.top < m_geo.boardHeight) {
                s.visible = true;
                s.shownTop = s.top;
            }
            s.top -= s.step;
        } else if (!s.isFree()) {
            s.top = kFree;
            s.visible = false;
            result.escaped << i;
            ++m_wolves;
            if (m_wolves >= kWolves) {
                m_wolves = 0;
                m_losing = true;
                result.lost = true;
                break;
            }
        }
    }
    return result;
}

void AppleGame::finishLoss() {
    m_losing = false;
    m_running = false;
}

int AppleGame::keyPress(QChar typed) {
    if (!m_running)
        return -1;
    ++m_presses;
    const QChar key = GameKey(typed, m_chinese);
    for (int i = 0; i < m_used; ++i) {
        AppleSlot& s = m_slots[size_t(i)];
        // An apple still below the board cannot be hit. If several match, the lowest slot goes,
        // one for each press.
        if (s.isFree() || s.top >= m_geo.boardHeight || s.ch.ch != key)
            continue;
        s.top = kFree;
        s.eaten = true;
        ++m_hits;
        return i;
    }
    return -1;
}
