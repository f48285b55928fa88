/*
 * Draws numbers from one shared generator, seeded from the clocks on first use, unless a test has
 * given answers. RandomBelow goes through RandomNumber, so scripted answers steer whole-number
 * draws too.
 */
#include "core/random.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <random>

namespace {

std::uint64_t clockSeed() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    return std::uint64_t(now) * 6364136223846793005ULL ^ std::uint64_t(wall);
}

// 53 random bits as a double in [0, 1).
double toUnit(std::uint64_t bits) { return double(bits >> 11) * (1.0 / 9007199254740992.0); }

std::mt19937_64& programGenerator() {
    static std::mt19937_64 generator(clockSeed());
    return generator;
}

} // namespace

double RandomNumber() {
    if (RandomAnswers().answering()) {
        const double r = RandomAnswers().answer();
        // A scripted number outside [0, 1) would put a draw out of range.
        if (!(r >= 0.0)) return 0.0;
        // The largest double below 1 keeps the result inside the half-open range.
        if (r >= 1.0) return std::nextafter(1.0, 0.0);
        return r;
    }
    return toUnit(programGenerator()());
}

int RandomBelow(int n) {
    if (n < 1) return 0;
    // With n = 6, a draw of 0.5 gives 3 and 0.99 gives 5.
    const int k = int(double(n) * RandomNumber());
    return k < n ? k : n - 1;
}

void ReseedRandom() {
    if (RandomAnswers().answering()) return;
    programGenerator().seed(clockSeed());
}

TestAnswers<double>& RandomAnswers() {
    static TestAnswers<double> answers;
    return answers;
}

std::function<double()> SeededRandom(std::uint64_t seed) {
    // Shared, so copies of the returned function continue one sequence instead of each repeating
    // it.
    auto generator = std::make_shared<std::mt19937_64>(seed);
    return [generator] { return toUnit((*generator)()); };
}
