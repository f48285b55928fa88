// A small additive synthesiser for the program's music loops and sound effects.
//
// Everything is synthesised from sines, filtered noise and envelopes; no recorded sound is
// used. A Track is a buffer of float samples; instruments render one note into a buffer of
// its own, which is then mixed into the track at a sample offset.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace snd {

using Buffer = std::vector<float>;

constexpr double kPi = 3.14159265358979323846;

// Frequency of a MIDI note number (A4 = 69 = 440 Hz).
double midiHz(double midi);
// Parses a note name such as "C4", "F#5", "Bb3" into a MIDI number; -1 for a rest ("r").
int noteMidi(const std::string& name);

// Deterministic noise source (so every build writes the same files).
class Noise {
public:
    explicit Noise(uint32_t seed = 0x2468ACE1u) : m_state(seed ? seed : 1) {}
    float next();  // uniform in [-1, 1]
private:
    uint32_t m_state;
};

// A biquad filter (RBJ cookbook forms).
class Biquad {
public:
    static Biquad lowPass(double sr, double f, double q = 0.707);
    static Biquad highPass(double sr, double f, double q = 0.707);
    static Biquad bandPass(double sr, double f, double q);
    float process(float x);
private:
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// One partial of an additive tone: frequency ratio to the fundamental, amplitude, and its
// own exponential decay rate (1/s; 0 = sustained).
struct Partial {
    double ratio;
    double amp;
    double decay;
};

// An additive instrument: partials, attack and release times (seconds), and a global
// decay (1/s) on top of the partials' own ones.
struct Instrument {
    std::vector<Partial> partials;
    double attack = 0.005;
    double release = 0.05;
    double decay = 0.0;
    double vibratoHz = 0.0;     // optional vibrato
    double vibratoDepth = 0.0;  // in semitones
    double vibratoDelay = 0.0;  // seconds before the vibrato fades in
};

// Renders one note of 'seconds' length (the release ends exactly at the end), at the given
// frequency and velocity (0..1). Partials above 0.45 * sr are left out (no aliasing).
Buffer renderNote(const Instrument& ins, double sr, double hz, double seconds, double velocity);

// Raised-cosine fade in over the first n samples and out over the last m samples.
void fadeEdges(Buffer& b, size_t in, size_t out);

// Mixes 'note' into 'track' at 'offset' with gain 'gain'. With loop = true a note reaching
// past the end of the track is faded out to end exactly at the track's end, so that the
// loop seam stays silent-to-silent and free of clicks.
void mix(Buffer& track, const Buffer& note, size_t offset, double gain, bool loop);

// Largest absolute sample value.
double peak(const Buffer& b);
// Scales the buffer so that its peak equals 'target' (0..1).
void normalise(Buffer& b, double target);
// Removes any DC offset (mean) - used only on effects, where edges are faded afterwards.
void removeDc(Buffer& b);

// Writes 16-bit PCM WAV, mono (channels = 1). Returns false on I/O error.
bool writeWav(const std::string& path, const Buffer& samples, int sampleRate);

} // namespace snd
