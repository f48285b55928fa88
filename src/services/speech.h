// Speaking single English words (the word drill pronounces each new word).
//
// Speak() returns at once: the word is synthesised on a worker thread with the espeak-ng
// library, in an English voice, and played through the audio output. Without voice data,
// without an audio output, or on any failure the word is simply not spoken: no message, and
// nothing waits for it. A newer word replaces one not yet spoken.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "core/testanswers.h"

// The speed the word drill speaks at, in words per minute.
inline constexpr int kSpeechRate = 120;

void Speak(const QString& text, int rate = kSpeechRate);

// Synthesised speech: mono signed 16-bit samples.
struct SpeechAudio {
    QByteArray samples;
    int sampleRate = 0;
    bool isEmpty() const { return samples.isEmpty() || sampleRate <= 0; }
    double seconds() const { return isEmpty() ? 0.0 : samples.size() / 2.0 / sampleRate; }
};

// Synthesises text with espeak-ng on the calling thread (calls from several threads take
// turns). Empty when espeak-ng has no voice data or fails.
SpeechAudio SynthesizeSpeech(const QString& text, int rate);
// The audio as the bytes of a WAV file.
QByteArray SpeechWav(const SpeechAudio& audio);

// The engine behind Speak().
class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;
    // Starts speaking the text and returns at once.
    virtual void speak(const QString& text, int rate) = 0;
};

// Tests replace the engine with a recording one (core/testanswers.h).
BackendSlot<SpeechEngine>& SpeechEngineSlot();

// The real engine: synthesises on its own worker thread, then hands the audio to the output
// on the thread that made the engine. Both parts can be replaced (tests).
class AsyncSpeech : public SpeechEngine {
public:
    using Synthesizer = std::function<SpeechAudio(const QString& text, int rate)>;
    using Output = std::function<void(const SpeechAudio& audio)>;
    AsyncSpeech(Synthesizer synthesize, Output output);
    ~AsyncSpeech() override;
    void speak(const QString& text, int rate) override;

private:
    struct Worker;
    std::unique_ptr<Worker> m_worker;
};
