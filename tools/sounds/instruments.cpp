#include "instruments.h"

#include <algorithm>
#include <cmath>

namespace snd::ins {

Instrument electricPiano() {
    Instrument i;
    i.partials = {{1, 1.0, 0.9}, {2, 0.32, 2.6}, {3, 0.10, 4.5}, {4, 0.05, 6.0}, {7.02, 0.03, 14}};
    i.attack = 0.006;
    i.release = 0.15;
    return i;
}

Instrument warmPad() {
    Instrument i;
    i.partials = {{1, 0.50, 0}, {1.004, 0.35, 0}, {0.996, 0.35, 0}, {2, 0.14, 0.3}, {3.003, 0.05, 0.5}};
    i.attack = 0.55;
    i.release = 0.6;
    return i;
}

Instrument softBass() {
    Instrument i;
    i.partials = {{1, 1.0, 0.7}, {2, 0.30, 1.8}, {3, 0.08, 3.0}};
    i.attack = 0.012;
    i.release = 0.12;
    return i;
}

Instrument xylophone() {
    Instrument i;
    i.partials = {{1, 1.0, 2.6}, {2, 0.12, 6}, {3.0, 0.10, 9}, {3.93, 0.16, 14}, {9.2, 0.04, 30}};
    i.attack = 0.003;
    i.release = 0.06;
    return i;
}

Instrument pluck() {
    Instrument i;
    i.partials = {{1, 1.0, 3.5}, {2, 0.55, 7}, {3, 0.30, 10}, {4, 0.18, 14}, {5, 0.10, 18}, {6, 0.05, 22}};
    i.attack = 0.002;
    i.release = 0.035;
    return i;
}

Instrument pluckBass() {
    Instrument i;
    i.partials = {{1, 1.0, 2.5}, {2, 0.45, 5}, {3, 0.18, 8}, {4, 0.06, 11}};
    i.attack = 0.003;
    i.release = 0.04;
    return i;
}

Instrument organStab() {
    Instrument i;
    i.partials = {{1, 0.6, 1.5}, {2, 0.35, 2.5}, {3, 0.12, 3.5}, {4, 0.06, 4}};
    i.attack = 0.008;
    i.release = 0.05;
    return i;
}

Instrument bell() {
    Instrument i;
    i.partials = {{1, 1.0, 2.8}, {1.003, 0.5, 2.8}, {2.76, 0.40, 6}, {5.40, 0.18, 11}, {8.93, 0.08, 18}};
    i.attack = 0.002;
    i.release = 0.08;
    return i;
}

Buffer kick(double sr) {
    const size_t n = static_cast<size_t>(0.22 * sr);
    Buffer b(n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = i / sr;
        const double f = 48 + 80 * std::exp(-t * 30);
        b[i] = static_cast<float>(std::sin(phase) * std::exp(-t * 16));
        phase += 2 * kPi * f / sr;
    }
    fadeEdges(b, static_cast<size_t>(0.002 * sr), static_cast<size_t>(0.02 * sr));
    return b;
}

Buffer hat(double sr, Noise& noise, double seconds, double brightness) {
    const size_t n = static_cast<size_t>(seconds * sr);
    Buffer b(n);
    Biquad hp = Biquad::highPass(sr, std::min(0.4 * sr, 5000.0 + 2000 * brightness), 0.8);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / sr;
        b[i] = hp.process(noise.next()) * static_cast<float>(std::exp(-t * 55));
    }
    fadeEdges(b, static_cast<size_t>(0.001 * sr), static_cast<size_t>(0.01 * sr));
    return b;
}

Buffer clap(double sr, Noise& noise) {
    const size_t n = static_cast<size_t>(0.16 * sr);
    Buffer b(n);
    Biquad bp = Biquad::bandPass(sr, 1400, 1.1);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / sr;
        // Three quick slaps then a short tail.
        double e = std::exp(-t * 30);
        for (double s : {0.0, 0.011, 0.022})
            if (t >= s && t < s + 0.008)
                e += 0.7 * std::exp(-(t - s) * 300);
        b[i] = bp.process(noise.next()) * static_cast<float>(e);
    }
    fadeEdges(b, static_cast<size_t>(0.001 * sr), static_cast<size_t>(0.02 * sr));
    return b;
}

Buffer woodblock(double sr, double hz) {
    const size_t n = static_cast<size_t>(0.09 * sr);
    Buffer b(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / sr;
        b[i] = static_cast<float>(std::sin(2 * kPi * hz * t) * std::exp(-t * 55) +
                                  0.4 * std::sin(2 * kPi * hz * 2.37 * t) * std::exp(-t * 90));
    }
    fadeEdges(b, static_cast<size_t>(0.0008 * sr), static_cast<size_t>(0.01 * sr));
    return b;
}

Buffer shaker(double sr, Noise& noise) {
    const size_t n = static_cast<size_t>(0.09 * sr);
    Buffer b(n);
    Biquad bp = Biquad::bandPass(sr, std::min(0.4 * sr, 6000.0), 0.9);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / sr;
        const double e = std::min(1.0, t / 0.015) * std::exp(-t * 40);
        b[i] = bp.process(noise.next()) * static_cast<float>(e);
    }
    fadeEdges(b, static_cast<size_t>(0.001 * sr), static_cast<size_t>(0.01 * sr));
    return b;
}

Buffer brass(double sr, double hz, double seconds, double brightStart, double brightEnd,
             double vibratoDepth) {
    const size_t n = static_cast<size_t>(seconds * sr);
    Buffer b(n, 0.0f);
    const int maxK = static_cast<int>(0.45 * sr / hz);
    std::vector<double> phase(maxK + 1, 0.0);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / sr;
        // Brightness swells in at the attack, then settles.
        const double swell = std::min(1.0, t / 0.03);
        const double c = (brightEnd + (brightStart - brightEnd) * std::exp(-t / 0.12)) * swell + 0.5;
        double vib = 1.0;
        if (vibratoDepth > 0 && t > 0.25)
            vib = std::pow(2.0, std::min(1.0, (t - 0.25) / 0.3) * vibratoDepth *
                                    std::sin(2 * kPi * 5.5 * (t - 0.25)) / 12.0);
        double s = 0;
        for (int k = 1; k <= maxK; ++k) {
            const double r = k / c;
            const double a = (1.0 / k) / std::sqrt(1.0 + r * r * r * r);
            s += a * std::sin(phase[k]);
            phase[k] += 2 * kPi * hz * k * vib / sr;
            if (phase[k] > 2 * kPi)
                phase[k] -= 2 * kPi;
        }
        b[i] = static_cast<float>(s);
    }
    fadeEdges(b, static_cast<size_t>(0.02 * sr), static_cast<size_t>(0.08 * sr));
    return b;
}

} // namespace snd::ins
