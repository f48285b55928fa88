#include "services/speech.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QtEndian>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <espeak-ng/speak_lib.h>

namespace {

// ---- espeak-ng ----------------------------------------------------------------------------
// The library keeps global state: one caller at a time, initialised once.

std::mutex g_espeakMutex;
bool g_espeakTried = false;
int g_espeakRate = 0;  // sample rate; 0 when espeak-ng cannot speak
std::vector<short>* g_espeakSink = nullptr;

int collectSamples(short* wav, int count, espeak_EVENT*) {
    if (wav && count > 0 && g_espeakSink)
        g_espeakSink->insert(g_espeakSink->end(), wav, wav + count);
    return 0;
}

bool initEspeak() {
    if (g_espeakTried)
        return g_espeakRate > 0;
    g_espeakTried = true;
    // DONT_EXIT: without voice data the library must report failure, not end the program.
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0)
        return false;
    espeak_SetSynthCallback(collectSamples);
    if (espeak_SetVoiceByName("en") != EE_OK) {
        espeak_VOICE voice{};
        voice.languages = "en";
        if (espeak_SetVoiceByProperties(&voice) != EE_OK)
            return false;
    }
    g_espeakRate = rate;
    return true;
}

// ---- playing ------------------------------------------------------------------------------

// Plays one piece of speech at a time through the default audio output.
class SpeechPlayer : public QObject {
public:
    using QObject::QObject;

    void play(const SpeechAudio& audio) {
        stop();
        if (audio.isEmpty())
            return;
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return;
        QAudioFormat format;
        format.setSampleRate(audio.sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        m_buffer = new QBuffer(this);
        m_buffer->setData(audio.samples);
        m_buffer->open(QIODevice::ReadOnly);
        m_sink = new QAudioSink(device, format, this);
        QAudioSink* sink = m_sink;
        connect(sink, &QAudioSink::stateChanged, this, [this, sink](QAudio::State state) {
            if (sink != m_sink)
                return;
            if (state == QAudio::IdleState || (state == QAudio::StoppedState && sink->error() != QAudio::NoError))
                stop();
        });
        sink->start(m_buffer);
    }

    void stop() {
        if (m_sink) {
            QAudioSink* sink = m_sink;
            m_sink = nullptr;
            sink->disconnect(this);
            sink->stop();
            sink->deleteLater();
        }
        if (m_buffer) {
            m_buffer->deleteLater();
            m_buffer = nullptr;
        }
    }

private:
    QAudioSink* m_sink = nullptr;
    QBuffer* m_buffer = nullptr;
};

// The program's engine: nothing is synthesised when there is no audio output to play it.
class RealSpeech : public AsyncSpeech {
public:
    RealSpeech()
        : AsyncSpeech(SynthesizeSpeech, [](const SpeechAudio& audio) {
              static QPointer<SpeechPlayer> player;
              if (!player) {
                  if (!QCoreApplication::instance())
                      return;
                  player = new SpeechPlayer(QCoreApplication::instance());
              }
              player->play(audio);
          }) {}

    void speak(const QString& text, int rate) override {
        if (QMediaDevices::audioOutputs().isEmpty())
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
    std::lock_guard<std::mutex> lock(g_espeakMutex);
    if (!initEspeak())
        return SpeechAudio();
    espeak_SetParameter(espeakRATE, qBound(espeakRATE_MINIMUM, rate, espeakRATE_MAXIMUM), 0);
    std::vector<short> samples;
    g_espeakSink = &samples;
    const QByteArray utf8 = text.toUtf8();
    const espeak_ERROR err = espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                          espeakCHARS_UTF8, nullptr, nullptr);
    if (err == EE_OK)
        espeak_Synchronize();
    g_espeakSink = nullptr;
    if (err != EE_OK || samples.empty())
        return SpeechAudio();
    SpeechAudio audio;
    audio.samples = QByteArray(reinterpret_cast<const char*>(samples.data()), qsizetype(samples.size() * sizeof(short)));
    audio.sampleRate = g_espeakRate;
    return audio;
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
