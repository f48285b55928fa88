#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace snd {

double midiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

int noteMidi(const std::string& name) {
    if (name.empty() || name == "r")
        return -1;
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G')
        return -2;
    int semis = base[letter - 'A'];
    size_t i = 1;
    while (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
        semis += name[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i >= name.size())
        return -2;
    const int octave = std::atoi(name.c_str() + i);
    return (octave + 1) * 12 + semis;
}

float Noise::next() {
    // xorshift32
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return static_cast<float>(m_state / 4294967295.0 * 2.0 - 1.0);
}

namespace {
struct Rbj {
    double w0, cosw, alpha;
    Rbj(double sr, double f, double q) {
        w0 = 2 * kPi * f / sr;
        cosw = std::cos(w0);
        alpha = std::sin(w0) / (2 * q);
    }
};
} // namespace

Biquad Biquad::lowPass(double sr, double f, double q) {
    const Rbj r(sr, f, q);
    Biquad b;
    const double a0 = 1 + r.alpha;
    b.b0 = (1 - r.cosw) / 2 / a0;
    b.b1 = (1 - r.cosw) / a0;
    b.b2 = (1 - r.cosw) / 2 / a0;
    b.a1 = -2 * r.cosw / a0;
    b.a2 = (1 - r.alpha) / a0;
    return b;
}

Biquad Biquad::highPass(double sr, double f, double q) {
    const Rbj r(sr, f, q);
    Biquad b;
    const double a0 = 1 + r.alpha;
    b.b0 = (1 + r.cosw) / 2 / a0;
    b.b1 = -(1 + r.cosw) / a0;
    b.b2 = (1 + r.cosw) / 2 / a0;
    b.a1 = -2 * r.cosw / a0;
    b.a2 = (1 - r.alpha) / a0;
    return b;
}

Biquad Biquad::bandPass(double sr, double f, double q) {
    const Rbj r(sr, f, q);
    Biquad b;
    const double a0 = 1 + r.alpha;
    b.b0 = r.alpha / a0;
    b.b1 = 0;
    b.b2 = -r.alpha / a0;
    b.a1 = -2 * r.cosw / a0;
    b.a2 = (1 - r.alpha) / a0;
    return b;
}

float Biquad::process(float x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return static_cast<float>(y);
}

Buffer renderNote(const Instrument& ins, double sr, double hz, double seconds, double velocity) {
    const size_t n = static_cast<size_t>(std::max(1.0, std::round(seconds * sr)));
    Buffer out(n, 0.0f);
    const double nyquistGuard = 0.45 * sr;
    const size_t attackN = std::max<size_t>(1, static_cast<size_t>(ins.attack * sr));
    const size_t releaseN = std::min(n, std::max<size_t>(1, static_cast<size_t>(ins.release * sr)));
    for (const Partial& part : ins.partials) {
        const double f0 = hz * part.ratio;
        if (f0 >= nyquistGuard)
            continue;
        double phase = 0;
        const double decay = part.decay + ins.decay;
        for (size_t i = 0; i < n; ++i) {
            const double t = i / sr;
            double f = f0;
            if (ins.vibratoDepth > 0 && t > ins.vibratoDelay) {
                const double ramp = std::min(1.0, (t - ins.vibratoDelay) / 0.2);
                f *= std::pow(2.0, ramp * ins.vibratoDepth *
                                       std::sin(2 * kPi * ins.vibratoHz * (t - ins.vibratoDelay)) / 12.0);
            }
            const double a = part.amp * (decay > 0 ? std::exp(-decay * t) : 1.0);
            out[i] += static_cast<float>(a * std::sin(phase));
            phase += 2 * kPi * f / sr;
            if (phase > 2 * kPi)
                phase -= 2 * kPi;
        }
    }
    // Envelope: raised-cosine attack and release; the release ends on the last sample.
    for (size_t i = 0; i < n; ++i) {
        double e = velocity;
        if (i < attackN)
            e *= 0.5 - 0.5 * std::cos(kPi * i / attackN);
        const size_t fromEnd = n - 1 - i;
        if (fromEnd < releaseN)
            e *= 0.5 - 0.5 * std::cos(kPi * fromEnd / releaseN);
        out[i] = static_cast<float>(out[i] * e);
    }
    return out;
}

void fadeEdges(Buffer& b, size_t in, size_t out) {
    const size_t n = b.size();
    in = std::min(in, n);
    out = std::min(out, n);
    for (size_t i = 0; i < in; ++i)
        b[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / in));
    for (size_t i = 0; i < out; ++i)
        b[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / out));
}

void mix(Buffer& track, const Buffer& note, size_t offset, double gain, bool loop) {
    if (offset >= track.size())
        return;
    const size_t room = track.size() - offset;
    if (note.size() <= room) {
        for (size_t i = 0; i < note.size(); ++i)
            track[offset + i] += static_cast<float>(note[i] * gain);
        return;
    }
    // The note would run past the end: cut it there with a short fade (loops end silent;
    // one-shot effects simply end).
    Buffer cut(note.begin(), note.begin() + room);
    fadeEdges(cut, 0, std::min<size_t>(room, loop ? 441 : 64));
    for (size_t i = 0; i < cut.size(); ++i)
        track[offset + i] += static_cast<float>(cut[i] * gain);
}

double peak(const Buffer& b) {
    double p = 0;
    for (float s : b)
        p = std::max(p, static_cast<double>(std::fabs(s)));
    return p;
}

void normalise(Buffer& b, double target) {
    const double p = peak(b);
    if (p <= 0)
        return;
    const double g = target / p;
    for (float& s : b)
        s = static_cast<float>(s * g);
}

void removeDc(Buffer& b) {
    if (b.empty())
        return;
    double sum = 0;
    for (float s : b)
        sum += s;
    const float mean = static_cast<float>(sum / b.size());
    for (float& s : b)
        s -= mean;
}

namespace {
void put16(std::ofstream& f, uint16_t v) {
    const char c[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    f.write(c, 2);
}
void put32(std::ofstream& f, uint32_t v) {
    const char c[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    f.write(c, 4);
}
} // namespace

bool writeWav(const std::string& path, const Buffer& samples, int sampleRate) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f)
        return false;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    put32(f, 36 + dataBytes);
    f.write("WAVE", 4);
    f.write("fmt ", 4);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, static_cast<uint32_t>(sampleRate));
    put32(f, static_cast<uint32_t>(sampleRate * 2));
    put16(f, 2);   // block align
    put16(f, 16);  // bits per sample
    f.write("data", 4);
    put32(f, dataBytes);
    for (float s : samples) {
        const double v = std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0;
        const auto q = static_cast<int16_t>(std::lround(v));
        put16(f, static_cast<uint16_t>(q));
    }
    return static_cast<bool>(f);
}

} // namespace snd
