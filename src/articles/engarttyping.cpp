/*
 * Follows the typist's position through an English lesson and counts the characters typed and
 * those that were right. A key takes two steps: character or enter moves the position, then judge
 * compares the input and counts it. Until it is judged, takeBackKey can restore the state from
 * before the key.
 */
#include "articles/engarttyping.h"

QChar EnglishArticleTyping::at(int position) const {
    if (position < 1 || position > m_text.size())
        return QChar();
    return m_text.at(position - 1);
}

void EnglishArticleTyping::begin(const QString& text, int startPosition) {
    m_text = text;
    m_position = m_start = startPosition;
    m_typed = m_correct = 0;
    m_promptEnter = false;
    m_keyUnjudged = false;
}

bool EnglishArticleTyping::backspace(QChar lastInput) {
    m_keyUnjudged = false;
    if (m_position <= m_start)
        return false;
    // With a break at positions 10 and 11, going back from 12 finds the line feed at 11 and stops
    // at 10.
    --m_position;
    const QChar c = at(m_position);
    if (c == u'\n') {
        // The line break is taken back as a whole; the counts stay.
        if (m_position > m_start)
            --m_position;
        return true;
    }
    if (c != u'\r') {
        if (lastInput == c && m_correct > 0)
            --m_correct;
        if (m_typed > 0)
            --m_typed;
    }
    return true;
}

EnglishArticleTyping::Key EnglishArticleTyping::enter() {
    // Tested before the line break, so Enter on a closing CR LF completes the lesson: with 100
    // characters, from position 99 on.
    if (m_position + 1 >= length())
        return Key::LessonComplete;
    if (at(m_position) != u'\r')
        return Key::Refused;
    noteKey();
    m_curWord = m_position;
    m_position += 2;
    return Key::Accepted;
}

EnglishArticleTyping::Key EnglishArticleTyping::character() {
    if (at(m_position) == u'\r')
        return Key::Refused;
    if (m_position > length()) {
        m_promptEnter = true;
        return Key::Refused;
    }
    noteKey();
    m_curWord = m_position;
    ++m_position;
    if (m_position > length())
        m_promptEnter = true;
    return Key::Accepted;
}

bool EnglishArticleTyping::judge(QChar lastInput) {
    m_keyUnjudged = false;
    ++m_typed;
    // The position has already moved past the key, so the character to compare with is the one
    // before it.
    const bool right = lastInput == at(m_position > 1 ? m_position - 1 : m_position);
    if (right)
        ++m_correct;
    return right;
}

bool EnglishArticleTyping::takeBackKey() {
    if (!m_keyUnjudged)
        return false;
    m_keyUnjudged = false;
    m_position = m_beforeKey.position;
    m_curWord = m_beforeKey.curWord;
    m_promptEnter = m_beforeKey.promptEnter;
    return true;
}
