// The three background loops: calm practice music and the two game tunes.
//
// Each loop is a whole number of bars. Notes that would ring past the end of the loop are
// faded out to end exactly there, and every note starts from silence, so the loop begins
// at zero and ends at zero: played over and over, the seam is free of clicks.
#include "music.h"
#include "instruments.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace snd {

namespace {

struct Event {
    double beat;
    double length;
    int midi;  // -1 for a rest
};

// Parses "E5:.5 r:.5 | G5:1 ..." into events; '|' marks bar lines, and every bar must
// add up to beatsPerBar (a wrong score fails the build instead of drifting).
std::vector<Event> parseMelody(const std::string& text, int beatsPerBar, int expectedBars) {
    std::vector<Event> out;
    std::istringstream in(text);
    std::string tok;
    double beat = 0, barStart = 0;
    int bars = 0;
    auto closeBar = [&] {
        if (std::fabs(beat - barStart - beatsPerBar) > 1e-9)
            throw std::runtime_error("bar " + std::to_string(bars + 1) + " has " +
                                     std::to_string(beat - barStart) + " beats");
        ++bars;
        barStart = beat;
    };
    while (in >> tok) {
        if (tok == "|") {
            closeBar();
            continue;
        }
        const auto colon = tok.find(':');
        if (colon == std::string::npos)
            throw std::runtime_error("bad token " + tok);
        const int midi = noteMidi(tok.substr(0, colon));
        if (midi < -1)
            throw std::runtime_error("bad note " + tok);
        const double len = std::atof(tok.c_str() + colon + 1);
        out.push_back({beat, len, midi});
        beat += len;
    }
    if (beat > barStart)
        closeBar();
    if (bars != expectedBars)
        throw std::runtime_error("melody has " + std::to_string(bars) + " bars");
    return out;
}

std::vector<int> chordNotes(const std::string& text) {
    std::vector<int> notes;
    std::istringstream in(text);
    std::string n;
    while (in >> n)
        notes.push_back(noteMidi(n));
    return notes;
}

// A loop under construction: a track of an exact number of bars.
class Loop {
public:
    Loop(double sr, int bpm, int beatsPerBar, int bars)
        : m_sr(sr), m_beatsPerBar(beatsPerBar), m_bars(bars) {
        const double spb = sr * 60.0 / bpm;
        if (std::fabs(spb - std::round(spb)) > 1e-9)
            throw std::runtime_error("tempo does not give a whole number of samples per beat");
        m_spb = static_cast<size_t>(std::lround(spb));
        m_track.assign(m_spb * beatsPerBar * bars, 0.0f);
    }
    size_t at(double beat) const { return static_cast<size_t>(std::lround(beat * m_spb)); }
    double seconds(double beats) const { return beats * m_spb / m_sr; }
    double sr() const { return m_sr; }
    int beatsPerBar() const { return m_beatsPerBar; }
    int bars() const { return m_bars; }

    void note(const Instrument& ins, int midi, double beat, double lengthBeats, double gain,
              double velocity = 1.0) {
        if (midi < 0)
            return;
        // A note ringing past the end of the loop is shortened so that its own release
        // ends exactly there.
        const double total = static_cast<double>(m_beatsPerBar) * m_bars;
        lengthBeats = std::min(lengthBeats, total - beat);
        if (lengthBeats <= 0)
            return;
        const Buffer b = renderNote(ins, m_sr, midiHz(midi), seconds(lengthBeats), velocity);
        mix(m_track, b, at(beat), gain, true);
    }
    void hit(const Buffer& drum, double beat, double gain) { mix(m_track, drum, at(beat), gain, true); }
    Buffer& track() { return m_track; }

private:
    double m_sr;
    size_t m_spb = 0;
    int m_beatsPerBar, m_bars;
    Buffer m_track;
};

// ---- Calm practice music: 16 bars in F major, 90 beats a minute. ---------------------------
Buffer calmMusic(double sr) {
    Loop loop(sr, 90, 4, 16);
    const char* chords[16] = {
        "F3 A3 C4", "D3 F3 A3", "Bb2 D3 F3", "C3 E3 G3", "F3 A3 C4", "A2 C3 E3", "Bb2 D3 F3", "C3 E3 G3",
        "F3 A3 C4", "D3 F3 A3", "Bb2 D3 F3", "C3 E3 G3", "D3 F3 A3", "Bb2 D3 F3", "G2 Bb2 D3", "C3 E3 G3"};
    const std::string melody =
        "A4:1 C5:1 F5:1.5 E5:.5 | D5:2 C5:1 A4:1 | Bb4:1 D5:1 F5:1 D5:1 | C5:3 G4:1 | "
        "A4:1 C5:1 F5:1 G5:1 | A5:2 G5:1 E5:1 | F5:1 D5:1 Bb4:1 D5:1 | E5:2 G4:1 r:1 | "
        "C5:1 F5:1 A5:1 G5:.5 F5:.5 | F5:1.5 E5:.5 D5:2 | D5:1 F5:1 Bb5:1.5 A5:.5 | G5:3 E5:1 | "
        "F5:1 A5:1 D5:1 F5:1 | D5:1.5 C5:.5 Bb4:1 D5:1 | G4:1 Bb4:1 D5:1 C5:1 | E5:1 D5:.5 C5:.5 G4:1 r:1";
    const Instrument piano = ins::electricPiano(), pad = ins::warmPad(), bass = ins::softBass();

    for (const Event& e : parseMelody(melody, 4, 16))
        loop.note(piano, e.midi, e.beat, e.length * 1.15 + 0.3, 0.42);

    for (int bar = 0; bar < 16; ++bar) {
        const std::vector<int> c = chordNotes(chords[bar]);
        const double b0 = bar * 4.0;
        // Pad: the chord held over the bar, overlapping a little into the next one.
        for (int n : c)
            loop.note(pad, n + 12, b0, 4.6, 0.085);
        // Broken chord in eighths, soft, rising and falling.
        const int arp[8] = {c[0], c[2], c[0] + 12, c[1] + 12, c[2] + 12, c[1] + 12, c[0] + 12, c[2]};
        for (int i = 0; i < 8; ++i)
            loop.note(piano, arp[i], b0 + i * 0.5, 1.2, 0.11, i % 2 ? 0.8 : 1.0);
        // Bass: root on one, fifth on three.
        const int root = c[0] - 12 < 36 ? c[0] : c[0] - 12;
        loop.note(bass, root, b0, 2.2, 0.32);
        loop.note(bass, root + 7, b0 + 2, 2.2, 0.24);
    }
    return loop.track();
}

// ---- Cheerful apple-game tune: 16 bars in C major, 120 beats a minute. ---------------------
Buffer appleMusic(double sr) {
    Loop loop(sr, 120, 4, 16);
    const char* chords[16] = {
        "C3 E3 G3", "C3 E3 G3", "F3 A3 C4", "G3 B3 D4", "C3 E3 G3", "A2 C3 E3", "F3 A3 C4", "G3 B3 D4",
        "A2 C3 E3", "F3 A3 C4", "C3 E3 G3", "G3 B3 D4", "F3 A3 C4", "G3 B3 D4", "C3 E3 G3", "G3 B3 D4"};
    const std::string melody =
        "E5:.5 G5:.5 C6:1 G5:.5 E5:.5 G5:1 | A5:.5 G5:.5 E5:.5 C5:.5 D5:1 E5:1 | "
        "F5:.5 A5:.5 C6:1 A5:.5 F5:.5 A5:1 | G5:1.5 F5:.5 E5:1 D5:1 | "
        "E5:.5 G5:.5 C6:1 D6:.5 C6:.5 G5:1 | A5:1 E5:.5 A5:.5 C6:1 A5:1 | "
        "F5:.5 G5:.5 A5:.5 F5:.5 D5:1 F5:1 | G5:2 B4:1 D5:1 | "
        "C6:1 B5:.5 A5:.5 E5:1 A5:1 | A5:.5 G5:.5 F5:1 C5:1 F5:1 | "
        "E5:.5 F5:.5 G5:1 C6:1 G5:1 | B5:1 A5:.5 G5:.5 D5:2 | "
        "A5:1 C6:1 A5:.5 G5:.5 F5:1 | G5:1 B5:1 D6:1 B5:1 | "
        "C6:1.5 G5:.5 E5:1 G5:1 | F5:.5 E5:.5 D5:.5 B4:.5 G4:1 r:1";
    const Instrument xylo = ins::xylophone(), bass = ins::pluckBass(), stab = ins::organStab();
    Noise noise(0x51A7E5u);
    const Buffer kick = ins::kick(sr), clap = ins::clap(sr, noise);

    for (const Event& e : parseMelody(melody, 4, 16)) {
        loop.note(xylo, e.midi, e.beat, std::max(0.9, e.length) + 0.2, 0.40);
        loop.note(xylo, e.midi - 12, e.beat, std::max(0.9, e.length) + 0.2, 0.10);  // body
    }
    for (int bar = 0; bar < 16; ++bar) {
        const std::vector<int> c = chordNotes(chords[bar]);
        const double b0 = bar * 4.0;
        const int root = c[0] - 12 < 38 ? c[0] : c[0] - 12;  // keep the bass audible
        // Bouncy bass: root, fifth, root, octave.
        loop.note(bass, root, b0, 0.9, 0.34);
        loop.note(bass, root + 7, b0 + 2, 0.9, 0.30);
        loop.note(bass, root, b0 + 3, 0.45, 0.26);
        loop.note(bass, root + 12, b0 + 3.5, 0.45, 0.24);
        // Chord stabs on the off-beats.
        for (double beat : {1.0, 3.0})
            for (int n : c)
                loop.note(stab, n + 12, b0 + beat, 0.45, 0.07);
        // Drums: kick on one and three, a soft clap on two and four, hats on the eighths.
        loop.hit(kick, b0, 0.30);
        loop.hit(kick, b0 + 2, 0.26);
        loop.hit(clap, b0 + 1, 0.10);
        loop.hit(clap, b0 + 3, 0.10);
        for (int i = 0; i < 8; ++i)
            loop.hit(ins::hat(sr, noise, 0.06, i % 2 ? 1.0 : 0.3), b0 + i * 0.5, i % 2 ? 0.07 : 0.04);
    }
    return loop.track();
}

// ---- Playful whack-a-mole tune: 16 bars, E minor with a turn to G major, 126 a minute. -----
Buffer moleMusic(double sr) {
    Loop loop(sr, 126, 4, 16);
    const char* chords[16] = {
        "E3 G3 B3", "E3 G3 B3", "A2 C3 E3", "B2 D#3 F#3 A3", "E3 G3 B3", "C3 E3 G3", "B2 D#3 F#3 A3", "E3 G3 B3",
        "G2 B2 D3", "D3 F#3 A3", "C3 E3 G3", "B2 D#3 F#3 A3", "E3 G3 B3", "A2 C3 E3", "B2 D#3 F#3 A3", "E3 G3 B3"};
    const std::string melody =
        "E5:.5 r:.5 B4:.5 r:.5 E5:.5 F#5:.5 G5:.5 r:.5 | F#5:.5 E5:.5 D#5:.5 E5:.5 B4:1 r:1 | "
        "A4:.5 r:.5 C5:.5 r:.5 E5:.5 F#5:.5 G5:.5 A5:.5 | B5:1 A5:.5 G5:.5 F#5:1 D#5:1 | "
        "E5:.5 r:.5 B4:.5 r:.5 E5:.5 F#5:.5 G5:.5 B5:.5 | C6:1 B5:.5 A5:.5 G5:.5 E5:.5 C5:1 | "
        "D#5:.5 F#5:.5 A5:.5 F#5:.5 B5:1 A5:.5 F#5:.5 | E5:1 B4:.5 G4:.5 E4:1 r:1 | "
        "D5:.5 G5:.5 B5:.5 G5:.5 D5:.5 G5:.5 B5:1 | A5:.5 F#5:.5 D5:.5 F#5:.5 A5:1 r:1 | "
        "G5:.5 E5:.5 C5:.5 E5:.5 G5:.5 A5:.5 G5:1 | F#5:.5 D#5:.5 B4:.5 D#5:.5 F#5:1 r:1 | "
        "E5:.5 G5:.5 B5:.5 E6:.5 D#6:.5 E6:.5 B5:1 | C6:.5 B5:.5 A5:.5 E5:.5 C5:.5 E5:.5 A5:1 | "
        "B5:.5 A5:.5 G5:.5 F#5:.5 D#5:.5 F#5:.5 B4:1 | E5:.5 r:.5 B4:.5 r:.5 E4:.5 r:.5 r:1";
    const Instrument pl = ins::pluck(), bass = ins::pluckBass();
    Noise noise(0x0B0E5u);
    const Buffer blockHi = ins::woodblock(sr, 1250), blockLo = ins::woodblock(sr, 820);

    for (const Event& e : parseMelody(melody, 4, 16))
        loop.note(pl, e.midi, e.beat, e.length * 0.75 + 0.05, 0.45);
    for (int bar = 0; bar < 16; ++bar) {
        const std::vector<int> c = chordNotes(chords[bar]);
        const double b0 = bar * 4.0;
        const int root = c[0] - 12 < 38 ? c[0] : c[0] - 12;  // keep the bass audible
        // Tiptoeing staccato bass: root, fifth, root, fifth.
        for (int i = 0; i < 4; ++i)
            loop.note(bass, i % 2 ? root + 7 : root, b0 + i, 0.4, i % 2 ? 0.26 : 0.32);
        // Short chord plucks after two and four.
        for (double beat : {1.5, 3.5})
            for (int n : c)
                loop.note(pl, n + 12, b0 + beat, 0.3, 0.05);
        // Wood blocks tick-tock, shaker on the off-beats.
        loop.hit(blockLo, b0 + 1, 0.16);
        loop.hit(blockHi, b0 + 3, 0.14);
        if (bar % 2 == 1)
            loop.hit(blockHi, b0 + 3.5, 0.10);
        for (int i = 0; i < 4; ++i)
            loop.hit(ins::shaker(sr, noise), b0 + i + 0.5, 0.07);
    }
    return loop.track();
}

} // namespace

std::vector<MusicLoop> makeMusic(double sr) {
    std::vector<MusicLoop> loops;
    loops.push_back({"bg2.wav", calmMusic(sr), 0.55});
    loops.push_back({"bgapple.wav", appleMusic(sr), 0.65});
    loops.push_back({"bgmouse.wav", moleMusic(sr), 0.65});
    return loops;
}

} // namespace snd
