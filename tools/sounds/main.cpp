// gen_sounds OUTDIR: synthesises the program's music loops into OUTDIR and its effects into
// OUTDIR/sound, as 16-bit mono PCM WAV files, and checks each one (length, level, silent
// edges, a seamless loop point). Any failed check fails the build.
#include "effects.h"
#include "music.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>

namespace {

constexpr int kMusicRate = 22050;
constexpr int kEffectRate = 44100;
// Largest first/last sample allowed (of full scale): the edges must be silent.
constexpr double kEdge = 0.002;

bool check(bool ok, const std::string& file, const char* what) {
    if (!ok)
        std::fprintf(stderr, "gen_sounds: %s: %s\n", file.c_str(), what);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gen_sounds OUTDIR\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path out(argv[1]);
    std::error_code ec;
    fs::create_directories(out / "sound", ec);
    if (ec) {
        std::fprintf(stderr, "gen_sounds: cannot create %s: %s\n", (out / "sound").string().c_str(),
                     ec.message().c_str());
        return 1;
    }

    bool ok = true;
    try {
        for (snd::MusicLoop& m : snd::makeMusic(kMusicRate)) {
            snd::normalise(m.samples, m.peakLevel);
            const double seconds = double(m.samples.size()) / kMusicRate;
            const double first = std::fabs(m.samples.front()), last = std::fabs(m.samples.back());
            ok &= check(seconds >= 20.0, m.fileName, "loop shorter than 20 seconds");
            ok &= check(first < kEdge && last < kEdge, m.fileName, "loop does not start and end silent");
            ok &= check(m.samples.size() * 2 < 2u * 1024 * 1024, m.fileName, "loop larger than 2 MB");
            ok &= check(snd::writeWav((out / m.fileName).string(), m.samples, kMusicRate), m.fileName,
                        "cannot write");
            std::printf("gen_sounds: %-12s %6.2f s  first %.5f  last %.5f\n", m.fileName.c_str(),
                        seconds, first, last);
        }
        for (snd::Effect& e : snd::makeEffects(kEffectRate)) {
            snd::normalise(e.samples, e.peakLevel);
            const double seconds = double(e.samples.size()) / kEffectRate;
            const double limit = e.fileName == "win.wav" ? 2.5 : 1.0;
            ok &= check(seconds <= limit, e.fileName, "effect too long");
            ok &= check(std::fabs(e.samples.front()) < kEdge && std::fabs(e.samples.back()) < kEdge,
                        e.fileName, "effect does not start and end silent");
            ok &= check(snd::writeWav((out / "sound" / e.fileName).string(), e.samples, kEffectRate),
                        e.fileName, "cannot write");
            std::printf("gen_sounds: sound/%-10s %5.2f s\n", e.fileName.c_str(), seconds);
        }
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "gen_sounds: %s\n", ex.what());
        return 1;
    }
    return ok ? 0 : 1;
}
