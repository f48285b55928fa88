/*
 * Turns recorded keystrokes into typing figures. ComputeFigures() runs each session through
 * FiguresOfSession() for its totals, adds those to the day, then walks the keys again to fill the
 * statistics per key, finger, hand, key pair, character and Wubi answer. Chinese practice is
 * judged by committed text, the rest by single keys. WubiKeyCost supplies the fewest keys a text
 * needs and comes in as a pointer that may be null. Times are the gaps between neighbouring
 * keystrokes, with -1 for a gap that must not be averaged.
 */
#include "learner/figures.h"

#include <QStringView>
#include <algorithm>
#include <cmath>

#include "wubicode/imetable.h"
#include "wubicode/wubidata.h"

// WubiDrill is not among them: FiguresOfSession() counts it by single keys, and ComputeFigures()
// gives it a branch of its own.
bool IsChinesePractice(PracticeKind kind) {
    return kind == PracticeKind::ChineseArticle || kind == PracticeKind::FreeInput
           || kind == PracticeKind::InternalTest || kind == PracticeKind::ExternalTest;
}

QString PracticeKindName(PracticeKind kind) {
    switch (kind) {
    case PracticeKind::EnglishKeys: return QStringLiteral("英文键位练习");
    case PracticeKind::EnglishWords: return QStringLiteral("英文单词练习");
    case PracticeKind::EnglishArticle: return QStringLiteral("英文文章练习");
    case PracticeKind::ChineseArticle: return QStringLiteral("中文文章练习");
    case PracticeKind::WubiDrill: return QStringLiteral("五笔练习");
    case PracticeKind::InternalTest: return QStringLiteral("内部测试");
    case PracticeKind::ExternalTest: return QStringLiteral("外部测试");
    case PracticeKind::FreeInput: return QStringLiteral("自由输入");
    case PracticeKind::AppleGame: return QStringLiteral("吃苹果");
    case PracticeKind::MoleGame: return QStringLiteral("打地鼠");
    }
    return QString();
}

// ---- Fingers ----

Finger FingerOf(QChar c) {
    // Rows of the standard keyboard, unshifted and shifted, by finger.
    struct Row { const char16_t* keys; Finger finger; };
    static const Row rows[] = {
        {u"`1qaz~!QAZ", Finger::LeftPinky},     {u"2wsx@WSX", Finger::LeftRing},
        {u"3edc#EDC", Finger::LeftMiddle},      {u"4rfv5tgb$RFV%TGB", Finger::LeftIndex},
        {u" ", Finger::Thumb},
        {u"6yhn7ujm^YHN&UJM", Finger::RightIndex}, {u"8ik,*IK<", Finger::RightMiddle},
        {u"9ol.(OL>", Finger::RightRing},
        {u"0p;/-['=]\\)P:?_{\"+}|", Finger::RightPinky},
    };
    for (const Row& r : rows)
        if (QStringView(r.keys).contains(c))
            return r.finger;
    return Finger::None;
}

Hand HandOf(Finger f) {
    switch (f) {
    case Finger::LeftPinky:
    case Finger::LeftRing:
    case Finger::LeftMiddle:
    case Finger::LeftIndex: return Hand::Left;
    case Finger::Thumb: return Hand::Either;
    case Finger::RightIndex:
    case Finger::RightMiddle:
    case Finger::RightRing:
    case Finger::RightPinky: return Hand::Right;
    case Finger::None: break;
    }
    return Hand::None;
}

QList<QPair<QString, int>> TopConfusions(const KeyStat& stat, int count) {
    QList<QPair<QString, int>> out;
    for (auto it = stat.confusions.constBegin(); it != stat.confusions.constEnd(); ++it)
        out.append({it.key(), it.value()});
    // Equal counts are ordered by text, so the cut below is repeatable: a 3 times, b 5 times and c
    // 3 times with a count of 2 give b, then a.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    if (out.size() > count)
        out.resize(count);
    return out;
}

// ---- Consistency ----

double Consistency(const QVector<double>& values) {
    if (values.size() < 2)
        return 100;
    double sum = 0;
    for (double v : values)
        sum += v;
    const double mean = sum / double(values.size());
    if (mean <= 0)
        return 0;
    double sq = 0;
    for (double v : values)
        sq += (v - mean) * (v - mean);
    // c is the standard deviation divided by the mean, and tanh keeps the result between 0 and
    // 100. Values 4 and 6 have mean 5 and deviation 1, so c is 0.2 and the result about 80; a c of
    // 1 gives about 9.
    const double c = std::sqrt(sq / double(values.size())) / mean;
    return 100 * (1 - std::tanh(c + c * c * c / 3 + std::pow(c, 5) / 5));
}

// ---- Fewest keys ----

quint64 WubiKeyCost::pack(QStringView text) {
    // Each UTF-16 unit takes 16 bits, so four fit. A fifth would push the first out and make
    // different texts share a key.
    quint64 v = 0;
    for (const QChar c : text)
        v = (v << 16) | c.unicode();
    return v;
}

WubiKeyCost::WubiKeyCost(const QList<ImeTableEntry>& entries) {
    // Codes are counted over the whole table first, since the cost below depends on whether a code
    // is unique.
    QHash<QString, int> perCode;
    for (const ImeTableEntry& e : entries)
        ++perCode[e.code];
    for (const ImeTableEntry& e : entries) {
        // Longer texts than four units are words of rare characters; the shortest path does
        // without them.
        if (e.text.isEmpty() || e.text.size() > 4 || e.code.isEmpty())
            continue;
        // A code of four or more keys that no other entry shares needs no closing key; the others
        // cost one more. A unique four-key code costs 4, a two-key code 3.
        const bool commitsItself = e.code.size() >= 4 && perCode.value(e.code) == 1;
        const int cost = int(e.code.size()) + (commitsItself ? 0 : 1);
        const quint64 key = pack(e.text);
        const auto it = m_cost.find(key);
        if (it == m_cost.end())
            m_cost.insert(key, cost);
        else
            *it = std::min(*it, cost);
        m_longest = std::max(m_longest, int(e.text.size()));
    }
}

// Keeps one index and rebuilds it when the version or the table size changes; the starting size of
// -1 forces a build on the first call. A rebuild replaces the contents behind references handed
// out earlier.
const WubiKeyCost& WubiKeyCost::loaded() {
    static WubiKeyCost index;
    static int version = -1;
    static qsizetype tableSize = -1;
    if (version != LoadedWubiVersion() || tableSize != WubiTableText.size()) {
        version = LoadedWubiVersion();
        tableSize = WubiTableText.size();
        index = version == 0 ? WubiKeyCost() : WubiKeyCost(WubiImeEntries());
    }
    return index;
}

// best[i] is the fewest keys for the first i units, and each reachable position is extended by
// every table text that starts there. If A and B cost 3 each and AB costs 4, best[2] becomes 4
// through AB and stays, since A plus B needs 6. Empty text gives 0.
int WubiKeyCost::fewestKeys(const QString& text) const {
    const int n = int(text.size());
    QVector<int> best(n + 1, INT_MAX);
    best[0] = 0;
    for (int i = 0; i < n; ++i) {
        // Positions that no path reaches, such as the middle of a surrogate pair, are skipped;
        // adding to INT_MAX would overflow.
        if (best[i] == INT_MAX)
            continue;
        // A character the table lacks is one key; a surrogate pair is one character.
        const int step = (text.at(i).isHighSurrogate() && i + 1 < n) ? 2 : 1;
        const QStringView rest = QStringView(text).mid(i);
        if (!m_cost.contains(pack(rest.first(step))))
            best[i + step] = std::min(best[i + step], best[i] + 1);
        for (int len = 1; len <= m_longest && i + len <= n; ++len) {
            const auto it = m_cost.constFind(pack(rest.first(len)));
            if (it != m_cost.constEnd())
                best[i + len] = std::min(best[i + len], best[i] + *it);
        }
    }
    return best[n];
}

// ---- Sessions ----

namespace {

// The time of key i of a session, or -1 for a pause.
qint64 keyTime(const SessionRecord& s, int i) {
    const qint64 before = i == 0 ? s.info.startMs : s.keys[i - 1].ms;
    if (before < 0)
        return -1;
    const qint64 t = s.keys[i].ms - before;
    // A session that starts at its first key gives that key no time.
    if (i == 0 && t == 0)
        return -1;
    // A gap longer than kPauseMs and a time that runs backwards both count as a pause.
    return t >= 0 && t <= kPauseMs ? t : -1;
}

qint64 startOf(const SessionRecord& s) {
    if (s.info.startMs >= 0)
        return s.info.startMs;
    return s.keys.isEmpty() ? 0 : s.keys.front().ms;
}

// Updates the mean without keeping a sum: a mean of 100 over 2 values and a new 130 give 100 + 30
// / 3 = 110. The count must be raised first, or the first value would divide by zero.
void addMean(int* count, double* mean, double value) {
    ++*count;
    *mean += (value - *mean) / *count;
}

} // namespace

SessionFigures FiguresOfSession(const SessionRecord& s, const WubiKeyCost* table) {
    SessionFigures f;
    f.kind = s.info.kind;
    f.date = s.info.started.date();
    const qint64 start = startOf(s);
    f.ms = s.keys.isEmpty() ? 0 : std::max<qint64>(0, s.keys.back().ms - start);
    const bool chinese = IsChinesePractice(s.info.kind);
    int committed = 0;
    QVector<double> perSecond;
    for (const Keystroke& k : s.keys) {
        switch (k.kind) {
        case KeyKind::Correction:
            f.corrections += int(k.typed.size());
            if (chinese)
                f.keptText.chop(std::min(f.keptText.size(), k.typed.size()));
            // This goes on with the loop, not past the switch, so a correction is not counted in
            // f.keys.
            continue;
        case KeyKind::Backspace: ++f.backspaces; break;
        case KeyKind::ImePreedit: break;
        case KeyKind::Key:
        case KeyKind::ImeCommit: {
            ++f.judgedKeys;
            if (k.correct)
                ++f.correctKeys;
            if (chinese) {
                committed += int(k.typed.size());
                f.keptText += k.typed;
                // An empty expected text gives no errors; otherwise each unit typed beyond its end
                // is one. A later correction does not take errors back.
                for (qsizetype i = 0; i < k.typed.size() && !k.expected.isEmpty(); ++i)
                    if (i >= k.expected.size() || k.typed.at(i) != k.expected.at(i))
                        ++f.errors;
            } else if (k.kind == KeyKind::Key) {
                ++f.characters;
                if (k.correct)
                    ++f.correctCharacters;
                else
                    ++f.errors;
                const qint64 second = std::max<qint64>(0, k.ms - start) / 1000;
                // Resizing fills skipped seconds with 0, so idle seconds enter the consistency
                // too. A key 2500 ms after the start goes to index 2.
                if (perSecond.size() <= second)
                    perSecond.resize(second + 1);
                perSecond[second] += 1;
            }
            break;
        }
        }
        ++f.keys;
    }
    f.accuracy = f.judgedKeys > 0 ? double(f.correctKeys) / f.judgedKeys : 0;
    const double minutes = double(f.ms) / 60000.0;
    const double seconds = double(f.ms) / 1000.0;
    if (chinese) {
        f.characters = std::max(0, committed - f.corrections);
        f.speed = minutes > 0 ? f.characters / minutes : 0;
        f.keysPerSecond = seconds > 0 ? f.keys / seconds : 0;
        f.codeLength = f.characters > 0 ? double(f.keys) / f.characters : 0;
        // Needs codeLength from the line before. With 11 units committed, 1 corrected, 30 keys and
        // 2 backspaces, characters is 10 and codeLength 3, so the result is (30 - 2 - 1 x 3) / 30,
        // about 0.83.
        f.keyAccuracy = f.keys > 0
            ? std::max(0.0, (f.keys - f.backspaces - f.corrections * f.codeLength) / f.keys)
            : 0;
        if (table && !table->isEmpty() && !f.keptText.isEmpty())
            f.theoreticalCodeLength = double(table->fewestKeys(f.keptText)) / f.keptText.size();
    } else {
        // Five characters count as one word: 250 right ones in 2 minutes give a cpm of 125 and a
        // wpm of 25. rawWpm includes the wrong ones.
        f.cpm = minutes > 0 ? f.correctCharacters / minutes : 0;
        f.wpm = f.cpm / 5;
        f.rawWpm = minutes > 0 ? f.characters / 5.0 / minutes : 0;
        f.consistency = perSecond.isEmpty() ? 0 : Consistency(perSecond);
    }
    return f;
}

// ---- Everything ----

LearnerFigures ComputeFigures(const QVector<SessionRecord>& sessions, const WubiKeyCost* table) {
    LearnerFigures out;
    out.sessions.reserve(sessions.size());
    for (const SessionRecord& s : sessions) {
        const SessionFigures f = FiguresOfSession(s, table);
        DayFigures& day = out.days[f.date];
        day.date = f.date;
        ++day.sessions;
        day.ms += f.ms;
        day.keys += f.keys;
        day.correctKeys += f.correctKeys;
        day.characters += f.characters;
        out.sessions.push_back(f);

        const bool chinese = IsChinesePractice(s.info.kind);
        const bool wubi = s.info.kind == PracticeKind::WubiDrill;
        const Keystroke* previousRight = nullptr;  // the Key before, when it was right
        for (int i = 0; i < s.keys.size(); ++i) {
            const Keystroke& k = s.keys[i];
            const qint64 t = keyTime(s, i);
            // Wubi answers stay out of the key, finger and pair statistics. They are grouped by
            // the expected text, and wrong codes by what was typed.
            if (wubi && k.kind == KeyKind::Key) {
                WubiAnswerStat& w = out.wubi[k.expected];
                if (k.correct)
                    ++w.right;
                else {
                    ++w.wrong;
                    ++w.wrongCodes[k.typed];
                }
                if (t >= 0)
                    addMean(&w.timed, &w.meanMs, double(t));
                continue;
            }
            if (chinese && k.kind == KeyKind::ImeCommit && !k.typed.isEmpty()) {
                // Without an expected text the typed text is its own target, so no errors arise.
                const QString& target = k.expected.isEmpty() ? k.typed : k.expected;
                // The commit's time is split evenly: 900 ms for 3 units gives 300 each. A share of
                // -1 counts the character without timing it.
                const double share = t >= 0 ? double(t) / double(k.typed.size()) : -1;
                for (qsizetype c = 0; c < target.size(); ++c) {
                    CharStat& cs = out.characters[target.mid(c, 1)];
                    ++cs.typed;
                    if (c >= k.typed.size() || k.typed.at(c) != target.at(c))
                        ++cs.errors;
                    if (share >= 0)
                        addMean(&cs.timed, &cs.meanMs, share);
                }
                continue;
            }
            // Leaves previousRight alone, so a key pair can span a correction; the records caught
            // by the next test break the chain.
            if (k.kind == KeyKind::Correction)
                continue;
            if (k.kind != KeyKind::Key || k.expected.size() != 1) {
                previousRight = nullptr;
                continue;
            }
            KeyStat& ks = out.keys[k.expected];
            ++ks.presses;
            if (!k.correct) {
                ++ks.misses;
                ++ks.confusions[k.typed];
            } else if (t >= 0) {
                // The first time is taken whole, and later ones move the mean by the fraction
                // kTimeSmoothing. bestMs is the lowest such mean, not the quickest single press.
                // Both lines test timed, so it is raised after them.
                ks.meanMs = ks.timed == 0 ? double(t) : ks.meanMs + kTimeSmoothing * (double(t) - ks.meanMs);
                ks.bestMs = ks.timed == 0 ? ks.meanMs : std::min(ks.bestMs, ks.meanMs);
                ++ks.timed;
            }
            // A miss is charged to the finger of the expected key, not to that of the key pressed.
            const Finger finger = FingerOf(k.expected.at(0));
            for (PressStat* p : {&out.fingers[finger], &out.hands[HandOf(finger)]}) {
                ++p->presses;
                if (!k.correct)
                    ++p->misses;
            }
            // A pair counts when both keys were right, and its time is that of the second key.
            if (!chinese && k.correct && previousRight) {
                BigramStat& b = out.bigrams[previousRight->expected + k.expected];
                ++b.count;
                if (t >= 0)
                    addMean(&b.timed, &b.meanMs, double(t));
            }
            previousRight = k.correct ? &k : nullptr;
        }
    }
    for (KeyStat& k : out.keys)
        k.missRate = k.presses > 0 ? double(k.misses) / k.presses : 0;
    for (PressStat& p : out.fingers)
        p.missRate = p.presses > 0 ? double(p.misses) / p.presses : 0;
    for (PressStat& p : out.hands)
        p.missRate = p.presses > 0 ? double(p.misses) / p.presses : 0;
    return out;
}
