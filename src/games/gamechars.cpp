/*
 * Draws the target characters, normalises typed keys, checks the time limit and forms the texts
 * that the typing games show.
 */
#include "games/gamechars.h"

#include "core/random.h"
#include "core/typingfigures.h"
#include "wubicode/wubidata.h"

QChar RandomLetter() { return QChar(char16_t(u'A' + RandomBelow(25))); }

GameChar ChooseChineseChar() {
    const WubiCharChoice choice = ChooseWubiChar([] { return RandomNumber(); });
    // Without a character at(0) would be out of range, so an empty choice becomes a null GameChar.
    if (choice.character.isEmpty())
        return {};
    return {choice.character.at(0), choice.code};
}

GameChar DrawGameChar(bool chinese) {
    if (chinese)
        return ChooseChineseChar();
    return {RandomLetter(), QString()};
}

QChar GameKey(QChar typed, bool chinese) { return chinese ? typed : typed.toUpper(); }

std::optional<int> ParseGameMinutes(const QString& text) {
    const QString t = text.trimmed();
    // At most six digits keep toInt() from overflowing; the digit test below also turns away "+5",
    // which toInt() would accept.
    if (t.isEmpty() || t.size() > 6)
        return std::nullopt;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int minutes = t.toInt();
    if (minutes < 1 || minutes > kMaxGameMinutes)
        return std::nullopt;
    return minutes;
}

QString BadGameTimeMessage() {
    return QStringLiteral("限时请填写1到%1之间的整数（分钟）！").arg(kMaxGameMinutes);
}

QString GameTimeText(int secondsLeft) { return MinutesSecondsText(qMax(0, secondsLeft)); }

QString GameAccuracyText(int hits, int presses) { return AccuracyText(hits, presses); }
