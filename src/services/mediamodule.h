// Sound and speech live in a module of their own (libjiantu_media.so), loaded when first
// needed, or soon after start-up, rather than when the program starts: the audio libraries
// behind them (PulseAudio, sound-file and codec libraries, espeak-ng) cost a fifth of the
// start-up. The module is looked for beside the executable (the build's program folder), in
// ../jiantu beside it (test and benchmark programs of the build) and in the installed
// library folder (<prefix>/lib/<arch>/jiantu). Without it the program is silent and says so
// once on standard error.
#pragma once

#include <QString>

class SoundPlayer;
struct SpeechAudio;

// What the module offers: its one exported function, jiantu_media_api(), returns this.
struct MediaApi {
    int version;
    // A new player of WAV files through the audio output; the caller owns it.
    SoundPlayer* (*newSoundPlayer)();
    // Synthesises English text with espeak-ng on the calling thread.
    SpeechAudio (*synthesize)(const QString& text, int rate);
    // Plays synthesised speech (on the user-interface thread), replacing what plays.
    void (*playSpeech)(const SpeechAudio& audio);
    // Whether the machine has an audio output.
    bool (*hasAudioOutput)();
};
inline constexpr int kMediaApiVersion = 1;
using MediaApiEntry = const MediaApi* (*)();

// The module's functions, loading it the first time; null when it cannot be loaded.
// Safe to call from any thread.
const MediaApi* Media();
// Loads the module now, so that the first sound does not wait for it.
void PreloadMedia();
