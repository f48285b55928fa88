// The instruments and drum sounds shared by the music loops and the effects.
#pragma once

#include "synth.h"

namespace snd::ins {

// Tuned instruments (additive).
Instrument electricPiano();  // soft, bell-like piano for calm music
Instrument warmPad();        // slowly breathing chord pad
Instrument softBass();       // round bass, slow decay
Instrument xylophone();      // bright wooden mallet, cheerful
Instrument pluck();          // short plucked string, playful
Instrument pluckBass();      // plucked bass
Instrument organStab();      // short soft chord stab
Instrument bell();           // small bell (sparkles, the Enter ding)

// Drums (sample rate, deterministic noise source).
Buffer kick(double sr);
Buffer hat(double sr, Noise& noise, double seconds, double brightness);
Buffer clap(double sr, Noise& noise);
Buffer woodblock(double sr, double hz);
Buffer shaker(double sr, Noise& noise);

// A brass-like tone with a brightness that opens at the attack: saw partials shaped by a
// moving low-pass (cut-off in multiples of the fundamental), optional vibrato.
Buffer brass(double sr, double hz, double seconds, double brightStart, double brightEnd,
             double vibratoDepth = 0.0);

} // namespace snd::ins
