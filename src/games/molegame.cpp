/*
 * Keeps one game's state in ten slots and a list of free holes, advanced by calls from outside.
 * moveTick() fills a slot and takes a hole, moleTick() counts the mole down or lets it escape, and
 * keyPress() whacks it. An escape gives the hole back at once, while a whack leaves it taken until
 * releaseHole(). Losing and running out of time both end in stop().
 */
#include "games/molegame.h"

#include <QtGlobal>

#include "core/random.h"

MoleGame::MoleGame(bool chinese, int charNums, int overTime)
    : m_chinese(chinese), m_used(qBound(1, charNums, kSlots)), m_overTime(qMax(1, overTime)) {
    for (int h = 0; h < kHoles; ++h)
        m_freeHoles << h;
}

// Speed 1 gives 995 ms and speed 100 gives 500 ms; values outside that range are clamped first.
int MoleGame::moveInterval(int speed) { return 1000 - 5 * qBound(1, speed, 100); }

// With an overTime of 3, the value 3 is not red, but 2 and 1 are.
bool MoleGame::countdownRed(int i) const {
    const MoleSlot& s = m_slots[size_t(i)];
    return !s.isFree() && s.countdown < 4 && s.countdown != m_overTime;
}

void MoleGame::start(int minutes) {
    stop();
    m_running = true;
    m_paused = false;
    m_secondsLeft = minutes * 60;
    m_escapes = m_hits = m_presses = m_molesUp = 0;
    m_freeHoles.clear();
    for (int h = 0; h < kHoles; ++h)
        m_freeHoles << h;
}

void MoleGame::stop() {
    m_running = false;
    for (MoleSlot& s : m_slots)
        s = MoleSlot();
}

void MoleGame::setPaused(bool paused) { m_paused = paused; }

void MoleGame::takeHole(int hole) { m_freeHoles.removeOne(hole); }

void MoleGame::freeHole(int hole) {
    // Refuses a hole already listed, so a release that comes after start() has refilled the list
    // cannot enter it twice.
    if (hole >= 0 && hole < kHoles && m_freeHoles.size() < kHoles && !m_freeHoles.contains(hole))
        m_freeHoles << hole;
}

void MoleGame::releaseHole(int hole) { freeHole(hole); }

int MoleGame::moveTick() {
    if (!m_running || m_paused || m_molesUp >= m_used)
        return -1;
    ReseedRandom();
    int i = 0;
    while (i < m_used && !m_slots[size_t(i)].isFree())
        ++i;
    const int n = int(m_freeHoles.size());
    if (i >= m_used || n == 0)
        return -1;
    // Any entry but the last (the hole freed most recently), or the only one.
    const int hole = m_freeHoles.at(int(RandomNumber() * (n - 1)));
    // Drawn before the hole is taken, so an empty draw leaves slots and holes as they were.
    GameChar ch = DrawGameChar(m_chinese);
    if (ch.isNull())
        return -1;  // no table to draw from
    // A letter is redrawn until no other mole holds it (typing it would whack only one).
    auto taken = [&](QChar c) {
        for (int j = 0; j < m_used; ++j)
            if (j != i && !m_slots[size_t(j)].isFree() && m_slots[size_t(j)].ch.ch == c)
                return true;
        return false;
    };
    if (!m_chinese)
        while (taken(ch.ch))
            ch = DrawGameChar(false);
    takeHole(hole);
    ++m_molesUp;
    MoleSlot& s = m_slots[size_t(i)];
    s.ch = ch;
    s.countdown = m_overTime;
    s.hole = hole;
    return i;
}

MoleGame::MoleTick MoleGame::moleTick(int i) {
    MoleTick result;
    if (i < 0 || i >= kSlots || !m_running || m_paused)
        return result;
    MoleSlot& s = m_slots[size_t(i)];
    if (s.isFree())
        return result;
    result.hole = s.hole;
    // With an overTime of 2, the first tick leaves 1 and the second is the escape.
    if (s.countdown < 2) {
        result.kind = MoleTick::Escaped;
        const int hole = s.hole;
        s = MoleSlot();
        --m_molesUp;
        // Flowers are numbered from 0, so the eighth escape reports flower 7.
        result.flower = m_escapes;
        ++m_escapes;
        freeHole(hole);
        if (m_escapes >= kFlowers) {
            m_escapes = 0;
            result.lost = true;
            stop();
        }
        return result;
    }
    --s.countdown;
    result.kind = MoleTick::CountedDown;
    return result;
}

bool MoleGame::spareTick() {
    if (!m_running || m_paused)
        return false;
    if (m_secondsLeft > 0)
        --m_secondsLeft;
    if (m_secondsLeft > 0)
        return false;
    stop();
    return true;
}

MoleGame::Whack MoleGame::keyPress(QChar typed) {
    Whack result;
    if (!m_running)
        return result;
    // Counted before the search, so a key that hits no mole is still a press.
    ++m_presses;
    const QChar key = GameKey(typed, m_chinese);
    // Two moles may hold the same Chinese character; one key whacks the one in the lowest slot.
    for (int i = 0; i < m_used; ++i) {
        MoleSlot& s = m_slots[size_t(i)];
        if (s.isFree() || s.ch.ch != key)
            continue;
        result.slot = i;
        result.hole = s.hole;
        s = MoleSlot();
        ++m_hits;
        --m_molesUp;
        return result;
    }
    return result;
}
