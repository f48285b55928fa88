// The background music loops.
#pragma once

#include "synth.h"

#include <string>
#include <vector>

namespace snd {

struct MusicLoop {
    std::string fileName;  // in the music folder
    Buffer samples;
    double peakLevel;      // level the loop is normalised to
};

// Renders every loop at the given sample rate (the tempi divide 22,050 Hz into whole
// samples per beat).
std::vector<MusicLoop> makeMusic(double sr);

} // namespace snd
