// Background music, sound effects and the key-sound hook.
//
// One sound plays at a time: starting any sound stops the one playing, music included.
// All calls return at once. The three switches SysPara.Music, SysPara.MusicEffect and
// SysPara.MusicKey are read on every call.
#pragma once

#include <QString>

#include "core/testanswers.h"

// Plays "music/<file>" looping, or stops sound when music is off.
void PlayMusic(const QString& file);
// Plays "music/<file>" once (file names such as "sound\\type.wav"), or stops sound when
// effects are off.
void PlayEffect(const QString& file);
// Called once for each accepted key stroke with the typed character's code and the keyboard
// flag (non-zero: main keyboard; zero: numeric keypad).
void PlayKeySound(int charCode, int keyboardFlag);
void StopSound();

// The platform player behind the calls above.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Stops what plays and starts the file; a missing file or device is silent.
    virtual void play(const QString& path, bool loop) = 0;
    virtual void stop() = 0;
};

// Tests replace the player with a recording one (core/testanswers.h).
BackendSlot<SoundPlayer>& SoundPlayerSlot();
