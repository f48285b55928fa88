// The short sound effects that answer key strokes and game events.
#include "effects.h"
#include "instruments.h"

#include <algorithm>
#include <cmath>

namespace snd {

namespace {

size_t samples(double sr, double seconds) { return static_cast<size_t>(std::lround(seconds * sr)); }

// Adds a sine whose frequency follows f(t) and whose amplitude follows a(t), from 'start'
// seconds for 'seconds' seconds.
template <typename Freq, typename Amp>
void glide(Buffer& b, double sr, double start, double seconds, Freq f, Amp a) {
    const size_t s0 = samples(sr, start), n = samples(sr, seconds);
    double phase = 0;
    for (size_t i = 0; i < n && s0 + i < b.size(); ++i) {
        const double t = i / sr;
        b[s0 + i] += static_cast<float>(a(t) * std::sin(phase));
        phase += 2 * kPi * f(t) / sr;
    }
}

// A soft key click: a short band-passed tick over a tiny thump.
Buffer typeClick(double sr) {
    Buffer b(samples(sr, 0.055), 0.0f);
    Noise noise(0x7E57u);
    Biquad bp = Biquad::bandPass(sr, 2600, 1.3);
    Biquad lp = Biquad::lowPass(sr, 6000);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / sr;
        b[i] = lp.process(bp.process(noise.next())) * static_cast<float>(1.4 * std::exp(-t * 260));
    }
    glide(b, sr, 0.0, 0.05, [](double t) { return 190 - 40 * t / 0.05; },
          [](double t) { return 0.35 * std::exp(-t * 120); });
    fadeEdges(b, samples(sr, 0.0008), samples(sr, 0.01));
    return b;
}

// A short low buzz for a wrong character: two detuned band-limited square waves.
Buffer wrongBuzz(double sr) {
    Buffer b(samples(sr, 0.24), 0.0f);
    for (double f0 : {98.0, 103.5}) {
        for (int k = 1; k * f0 < 2400; k += 2) {
            glide(b, sr, 0.0, 0.24, [=](double) { return f0 * k; },
                  [=](double t) { return (1.0 / k) * std::exp(-t * 3.0); });
        }
    }
    Biquad lp = Biquad::lowPass(sr, 1300, 0.8);
    for (float& s : b)
        s = lp.process(s);
    fadeEdges(b, samples(sr, 0.006), samples(sr, 0.05));
    return b;
}

// The carriage return: a mechanical clunk, then the little bell.
Buffer carriageReturn(double sr) {
    Buffer b(samples(sr, 0.9), 0.0f);
    Noise noise(0xC0FFEEu);
    Biquad lp = Biquad::lowPass(sr, 900, 0.9);
    for (size_t i = 0; i < samples(sr, 0.12); ++i) {
        const double t = i / sr;
        b[i] += lp.process(noise.next()) * static_cast<float>(1.2 * std::exp(-t * 45));
    }
    glide(b, sr, 0.0, 0.12, [](double t) { return 120 - 50 * t / 0.12; },
          [](double t) { return 0.6 * std::exp(-t * 35); });
    const Buffer ding = renderNote(ins::bell(), sr, 1760, 0.82, 1.0);
    mix(b, ding, samples(sr, 0.07), 0.55, false);
    fadeEdges(b, samples(sr, 0.001), samples(sr, 0.08));
    return b;
}

// A crisp bite into an apple: a chomp and a few crunchy bursts.
Buffer appleBite(double sr) {
    Buffer b(samples(sr, 0.36), 0.0f);
    Noise noise(0xA991Eu);
    struct Grain { double start, length, centre, level; } grains[] = {
        {0.000, 0.070, 2400, 1.0}, {0.055, 0.060, 3200, 0.8}, {0.105, 0.070, 1800, 0.7},
        {0.180, 0.080, 2800, 0.55}, {0.255, 0.070, 2200, 0.35}};
    for (const Grain& g : grains) {
        Biquad bp = Biquad::bandPass(sr, g.centre, 0.9);
        const size_t s0 = samples(sr, g.start), n = samples(sr, g.length);
        for (size_t i = 0; i < n && s0 + i < b.size(); ++i) {
            const double t = i / sr;
            // Crackle: noise cubed is spiky, like breaking fruit flesh.
            const float x = noise.next();
            const float crackle = x * x * x * 2.2f + 0.35f * noise.next();
            const double env = std::min(1.0, t / 0.003) * std::exp(-t * 45);
            b[s0 + i] += bp.process(crackle) * static_cast<float>(g.level * env);
        }
    }
    glide(b, sr, 0.0, 0.09, [](double t) { return 150 - 60 * t / 0.09; },
          [](double t) { return 0.45 * std::exp(-t * 40); });
    fadeEdges(b, samples(sr, 0.001), samples(sr, 0.04));
    return b;
}

// The apple game is lost: a sad descending "wah wah wah waaah" on a muted horn.
Buffer appleLost(double sr) {
    Buffer b(samples(sr, 0.98), 0.0f);
    struct N { double start, length, midi; double vib; } notes[] = {
        {0.00, 0.20, 62, 0}, {0.20, 0.20, 61, 0}, {0.40, 0.20, 60, 0}, {0.60, 0.38, 59, 0.35}};
    for (const N& n : notes) {
        const Buffer tone = ins::brass(sr, midiHz(n.midi), n.length, 7, 3, n.vib);
        mix(b, tone, samples(sr, n.start), 0.8, false);
    }
    fadeEdges(b, samples(sr, 0.005), samples(sr, 0.06));
    return b;
}

// A mole is whacked: a hollow wooden bonk and a small squeak.
Buffer moleBonk(double sr) {
    Buffer b(samples(sr, 0.42), 0.0f);
    glide(b, sr, 0.0, 0.2, [](double t) { return 180 + 380 * std::exp(-t * 28); },
          [](double t) { return std::exp(-t * 22); });
    glide(b, sr, 0.0, 0.08, [](double t) { return (180 + 380 * std::exp(-t * 28)) * 2.3; },
          [](double t) { return 0.35 * std::exp(-t * 60); });
    Noise noise(0xB0C4u);
    Biquad bp = Biquad::bandPass(sr, 3000, 1.0);
    for (size_t i = 0; i < samples(sr, 0.012); ++i)
        b[i] += bp.process(noise.next()) * static_cast<float>(0.8 * std::exp(-(i / sr) * 400));
    // The squeak: a quick rise and fall with a flutter.
    glide(b, sr, 0.17, 0.22,
          [](double t) {
              const double shape = std::sin(kPi * std::min(1.0, t / 0.22));
              return 1900 + 900 * shape + 60 * std::sin(2 * kPi * 28 * t);
          },
          [](double t) {
              const double x = std::min(1.0, t / 0.22);
              return 0.28 * std::sin(kPi * x) * std::sin(kPi * x);
          });
    fadeEdges(b, samples(sr, 0.001), samples(sr, 0.04));
    return b;
}

// The mole game is lost: a falling slide whistle and a soft thud.
Buffer moleLost(double sr) {
    Buffer b(samples(sr, 0.92), 0.0f);
    glide(b, sr, 0.0, 0.66,
          [](double t) {
              const double base = 1300 * std::pow(330.0 / 1300.0, t / 0.66);
              return base * (1 + 0.02 * std::sin(2 * kPi * 7 * t));
          },
          [](double t) { return 0.55 * std::min(1.0, t / 0.02) * (1 - 0.3 * t); });
    glide(b, sr, 0.0, 0.66,
          [](double t) { return 2 * 1300 * std::pow(330.0 / 1300.0, t / 0.66); },
          [](double t) { return 0.08 * std::min(1.0, t / 0.02); });
    // Let the whistle close before the thud.
    for (size_t i = samples(sr, 0.60); i < samples(sr, 0.66); ++i)
        b[i] *= static_cast<float>(0.5 + 0.5 * std::cos(kPi * (i - samples(sr, 0.60)) / samples(sr, 0.06)));
    for (size_t i = samples(sr, 0.66); i < b.size(); ++i)
        b[i] = 0;
    glide(b, sr, 0.66, 0.25, [](double t) { return 95 - 35 * t / 0.25; },
          [](double t) { return 0.8 * std::min(1.0, t / 0.004) * std::exp(-t * 16); });
    fadeEdges(b, samples(sr, 0.004), samples(sr, 0.05));
    return b;
}

// A won game: a short brass fanfare on C major with a sparkle at the end.
Buffer fanfare(double sr) {
    Buffer b(samples(sr, 2.3), 0.0f);
    struct N { double start, length; int midi; double level, vib; } notes[] = {
        {0.00, 0.16, 67, 0.55, 0},  {0.14, 0.16, 72, 0.55, 0}, {0.28, 0.16, 76, 0.55, 0},
        {0.42, 0.36, 79, 0.65, 0},  {0.78, 0.16, 76, 0.5, 0},  {0.92, 1.30, 79, 0.7, 0.25},
        {0.92, 1.30, 60, 0.35, 0},  {0.92, 1.30, 64, 0.30, 0}, {0.92, 1.30, 67, 0.30, 0},
        {0.92, 1.30, 72, 0.30, 0}};
    for (const N& n : notes) {
        const Buffer tone = ins::brass(sr, midiHz(n.midi), n.length, 9, 5, n.vib);
        mix(b, tone, samples(sr, n.start), n.level, false);
    }
    const Instrument bell = ins::bell();
    const int sparkle[] = {96, 100, 103, 108};
    for (int i = 0; i < 4; ++i)
        mix(b, renderNote(bell, sr, midiHz(sparkle[i]), 0.9, 1.0), samples(sr, 1.10 + i * 0.08), 0.10, false);
    fadeEdges(b, samples(sr, 0.004), samples(sr, 0.12));
    return b;
}

} // namespace

std::vector<Effect> makeEffects(double sr) {
    return {
        {"type.wav", typeClick(sr), 0.45},
        {"cw.wav", wrongBuzz(sr), 0.55},
        {"enter.wav", carriageReturn(sr), 0.7},
        {"apple2.wav", appleBite(sr), 0.8},
        {"apple1.wav", appleLost(sr), 0.7},
        {"mouse2.wav", moleBonk(sr), 0.8},
        {"mouse1.wav", moleLost(sr), 0.7},
        {"win.wav", fanfare(sr), 0.8},
    };
}

} // namespace snd
