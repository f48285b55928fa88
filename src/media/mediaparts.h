// The parts of the sound module, and its one exported function (services/mediamodule.h).
#pragma once

#include <QString>

#include "services/speech.h"

class SoundPlayer;

SoundPlayer* NewQtSoundPlayer();
bool HasAudioOutput();
SpeechAudio EspeakSynthesize(const QString& text, int rate);
void PlaySpeech(const SpeechAudio& audio);
