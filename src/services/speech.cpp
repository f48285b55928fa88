#include "services/speech.h"

#include <QCoreApplication>
#include <QtEndian>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "services/mediamodule.h"

namespace {

// The program's engine: the sound module synthesises and plays; nothing is synthesised
// when there is no audio output to play it, or no module.
class RealSpeech : public AsyncSpeech {
public:
    RealSpeech()
        : AsyncSpeech(SynthesizeSpeech, [](const SpeechAudio& audio) {
              if (const MediaApi* media = Media())
                  media->playSpeech(audio);
          }) {}

    void speak(const QString& text, int rate) override {
        const MediaApi* media = Media();
        if (!media || !media->hasAudioOutput())
            return;
        AsyncSpeech::speak(text, rate);
    }
};

// Words are short; a longer text is cut so that no synthesis runs for long.
constexpr int kMaxSpokenLength = 200;

} // namespace

// ---- the worker ---------------------------------------------------------------------------

struct AsyncSpeech::Worker {
    Synthesizer synthesize;
    Output output;
    std::unique_ptr<QObject> context;  // lives on the thread that made the engine

    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    bool pending = false;
    QString text;
    int rate = kSpeechRate;
    std::thread thread;

    void run() {
        for (;;) {
            QString t;
            int r;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return stopping || pending; });
                if (stopping)
                    return;
                t = text;
                r = rate;
                pending = false;
            }
            const SpeechAudio audio = synthesize ? synthesize(t, r) : SpeechAudio();
            if (audio.isEmpty())
                continue;  // not spoken
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping)
                return;
            if (pending)
                continue;  // a newer word is waiting: this one is late
            // The context outlives this thread (the engine joins it first), so posting to
            // it is safe; a post that arrives after the context is gone is dropped.
            QMetaObject::invokeMethod(context.get(), [out = output, audio] { if (out) out(audio); },
                                      Qt::QueuedConnection);
        }
    }
};

AsyncSpeech::AsyncSpeech(Synthesizer synthesize, Output output) : m_worker(std::make_unique<Worker>()) {
    m_worker->synthesize = std::move(synthesize);
    m_worker->output = std::move(output);
    m_worker->context = std::make_unique<QObject>();
    m_worker->thread = std::thread([w = m_worker.get()] { w->run(); });
}

AsyncSpeech::~AsyncSpeech() {
    {
        std::lock_guard<std::mutex> lock(m_worker->mutex);
        m_worker->stopping = true;
    }
    m_worker->wake.notify_all();
    if (m_worker->thread.joinable())
        m_worker->thread.join();
}

void AsyncSpeech::speak(const QString& text, int rate) {
    const QString t = text.trimmed().left(kMaxSpokenLength);
    if (t.isEmpty())
        return;
    {
        std::lock_guard<std::mutex> lock(m_worker->mutex);
        m_worker->text = t;
        m_worker->rate = rate;
        m_worker->pending = true;
    }
    m_worker->wake.notify_one();
}

// ---- the calls ----------------------------------------------------------------------------

void Speak(const QString& text, int rate) {
    if (SpeechEngine* replacement = SpeechEngineSlot().replacement()) {
        replacement->speak(text, rate);
        return;
    }
    static auto* real = new RealSpeech;  // lives as long as the program
    real->speak(text, rate);
}

BackendSlot<SpeechEngine>& SpeechEngineSlot() {
    static BackendSlot<SpeechEngine> slot;
    return slot;
}

SpeechAudio SynthesizeSpeech(const QString& text, int rate) {
    const MediaApi* media = Media();
    return media ? media->synthesize(text, rate) : SpeechAudio();
}

QByteArray SpeechWav(const SpeechAudio& audio) {
    QByteArray wav;
    const quint32 dataSize = quint32(audio.samples.size());
    auto put32 = [&wav](quint32 v) { char b[4]; qToLittleEndian(v, b); wav.append(b, 4); };
    auto put16 = [&wav](quint16 v) { char b[2]; qToLittleEndian(v, b); wav.append(b, 2); };
    wav.append("RIFF");
    put32(36 + dataSize);
    wav.append("WAVEfmt ");
    put32(16);
    put16(1);                                // PCM
    put16(1);                                // mono
    put32(quint32(audio.sampleRate));
    put32(quint32(audio.sampleRate) * 2);    // bytes per second
    put16(2);                                // bytes per frame
    put16(16);                               // bits per sample
    wav.append("data");
    put32(dataSize);
    wav.append(audio.samples);
    return wav;
}
