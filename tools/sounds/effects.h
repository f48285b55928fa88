// The sound effects.
#pragma once

#include "synth.h"

#include <string>
#include <vector>

namespace snd {

struct Effect {
    std::string fileName;  // in the music folder's "sound" subfolder
    Buffer samples;
    double peakLevel;      // level the effect is normalised to
};

std::vector<Effect> makeEffects(double sr);

} // namespace snd
