/*
 * Holds the rules of the drills without any window. A caller takes a number from
 * CurrentWubiDrillRandom and passes it to a Choose function, which turns it into an index, a
 * character or a word, and JudgeWubiAnswer later compares the typed text with what was chosen. The
 * Choose functions take r as a parameter, so the same r and tables give the same item. The lists
 * and counts come from the loaded Wubi tables, which may still be empty; the generator slot is the
 * only state kept here.
 */
#include "wubi/wubidrill.h"

#include <chrono>
#include <cmath>
#include <random>

#include "wubicode/wubidata.h"

namespace {

class ClockRandom : public WubiDrillRandom {
public:
    ClockRandom() { reseed(); }
    void reseed() override {
        const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        m_engine.seed(std::uint64_t(now));
    }
    double next() override {
        double r = m_uniform(m_engine);
        // Rounding lets some library implementations of the distribution return exactly 1.0;
        // turning that into 0.0 keeps the promised range [0, 1).
        return r < 1.0 ? r : 0.0;
    }
private:
    std::mt19937_64 m_engine;
    std::uniform_real_distribution<double> m_uniform{0.0, 1.0};
};

std::unique_ptr<WubiDrillRandom>& randomSlot() {
    static std::unique_ptr<WubiDrillRandom> slot;
    return slot;
}

// The whole part, as the drill rules count it (towards minus infinity).
qsizetype wholePart(double x) { return qsizetype(std::floor(x)); }

} // namespace

WubiDrillRandom& CurrentWubiDrillRandom() {
    auto& slot = randomSlot();
    // Filled on demand, so after SetWubiDrillRandom(nullptr) the next call creates a freshly
    // seeded ClockRandom. A reference obtained before a Set call must not be used after it,
    // because the old generator is destroyed.
    if (!slot) slot = std::make_unique<ClockRandom>();
    return *slot;
}

void SetWubiDrillRandom(std::unique_ptr<WubiDrillRandom> random) {
    randomSlot() = std::move(random);
}

int StartingDrillKind(qint16 continueLast, const QString& storedLesson) {
    if (continueLast != 0 && storedLesson.size() == 1 && storedLesson.at(0) >= QLatin1Char('0') &&
        storedLesson.at(0) <= QLatin1Char('8'))
        return storedLesson.at(0).unicode() - '0';
    return DrillLevel1;
}

QString DrillList(int kind) {
    switch (kind) {
    case DrillLevel1: return Level1Chars;
    case DrillLevel2: return Level2Chars;
    case DrillLevel3: return Level3Chars;
    case DrillLevel4: return Level4Chars;
    case DrillTwoWords: return TwoCharWords;
    case DrillThreeWords: return ThreeCharWords;
    case DrillFourWords: return FourCharWords;
    default: return QString();
    }
}

int DrillWordLength(int kind) {
    switch (kind) {
    case DrillTwoWords: return 2;
    case DrillThreeWords: return 3;
    case DrillFourWords: return 4;
    default: return 1;
    }
}

// With r = 0.5 the product is 12.5 and the index 12, the key m.
int ChooseRhyme(double r) { return int(qBound<qsizetype>(0, wholePart(r * 25), qsizetype(24))); }

int ChooseRadicalKey(int zone, double r) {
    if (zone == kWubiAllZones) return ChooseRhyme(r);
    if (zone < 0 || zone >= ZoneKeys.size()) return -1;
    const QString keys = ZoneKeys.at(zone);
    if (keys.isEmpty()) return -1;
    // Multiplies by the five keys of a zone and clamps to the string's real length: in "gfdsa", r
    // = 0.45 gives 2.25, place 2, the letter d and so key 3.
    const qsizetype place = qBound<qsizetype>(0, wholePart(r * 5), keys.size() - 1);
    return keys.at(place).unicode() - 'a';
}

int ChooseRadicalNumber(int key, double r) {
    if (key < 0 || key >= RadicalCounts.size()) return -1;
    const int count = RadicalCounts.at(key);
    if (count <= 0) return -1;
    return int(qBound<qsizetype>(0, wholePart(r * count), qsizetype(count - 1)));
}

QString ChooseListChar(const QString& list, double r) {
    const qsizetype length = list.size();
    if (length == 0) return QString();
    // For 25 characters and r = 0.99 this is 23 + 1 = 24, the last place that can be reached.
    const qsizetype place = wholePart(double(length - 1) * r) + 1;
    return list.mid(qBound<qsizetype>(1, place, length) - 1, 1);
}

QString ChooseListWord(const QString& list, int w, double r) {
    if (w <= 0) return QString();
    const qsizetype words = list.size() / w;
    if (words == 0) return QString();
    // With no more than w words the rule leaves nothing to choose from: take the first.
    const qsizetype index = words > w ? wholePart(double(words - w) * r) : 0;
    // Ten two-character words and r = 0.99 give floor(7.92) = 7, so the word starts at character
    // 14.
    return list.mid(qBound<qsizetype>(0, index, words - 1) * w, w);
}

WubiAnswer JudgeWubiAnswer(int kind, const QString& typed, int rhymeIndex, int radicalKey,
                           const QString& item) {
    const QString a = typed.trimmed();
    if (a.isEmpty())
        return WubiAnswer::None;
    const auto keyLetter = [](int key) { return QString(QChar(u'a' + key)); };
    bool right = false;
    if (kind == DrillRadical)
        right = radicalKey >= 0 && a == keyLetter(radicalKey);
    else if (kind == DrillRhyme)
        right = rhymeIndex >= 0 && a == keyLetter(rhymeIndex);
    else
        right = !item.isEmpty() && a == item;
    return right ? WubiAnswer::Right : WubiAnswer::Wrong;
}
