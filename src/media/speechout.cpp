// The sound module's speech: espeak-ng synthesis and playing through the audio output (see
// services/mediamodule.h).
#include "media/mediaparts.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>

#include <mutex>
#include <vector>

#include <espeak-ng/speak_lib.h>

namespace {

// ---- espeak-ng ----------------------------------------------------------------------------
// The library keeps global state: one caller at a time, initialised once.

std::mutex g_espeakMutex;
// Set before the attempt, so a failed start is remembered and not tried again on every call.
bool g_espeakTried = false;
int g_espeakRate = 0;  // sample rate; 0 when espeak-ng cannot speak
// Points at the local vector of the EspeakSynthesize call in progress; null at other times, when
// collectSamples drops what it gets.
std::vector<short>* g_espeakSink = nullptr;

// Called by the library with one chunk of samples after another; the chunks are joined in order. A
// null wav carries no sound, and returning 0 lets the synthesis continue.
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
    // The voice is asked for by name first, then by language.
    if (espeak_SetVoiceByName("en") != EE_OK) {
        espeak_VOICE voice{};
        voice.languages = "en";
        if (espeak_SetVoiceByProperties(&voice) != EE_OK)
            return false;
    }
    // Stored only once a voice is set, so a failure above leaves the rate at 0 and later calls
    // report it.
    g_espeakRate = rate;
    return true;
}

// ---- playing ------------------------------------------------------------------------------

// Plays one piece of speech at a time through the default audio output.
class SpeechPlayer : public QObject {
public:
    using QObject::QObject;

    void play(const SpeechAudio& audio) {
        // Comes before the checks, so even empty speech silences what is playing.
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
        // The sink reads from the buffer after play() has returned, so the buffer must live as
        // long as the playing does.
        m_buffer = new QBuffer(this);
        m_buffer->setData(audio.samples);
        m_buffer->open(QIODevice::ReadOnly);
        m_sink = new QAudioSink(device, format, this);
        QAudioSink* sink = m_sink;
        // Idle means the sink has read the buffer to its end, so the speech is over. The captured
        // pointer tells a report of an earlier sink from one of the current sink.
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
            // Cleared and disconnected before sink->stop(), whose state change would otherwise
            // lead back into this method.
            m_sink = nullptr;
            sink->disconnect(this);
            sink->stop();
            // Deleted later, not at once: stop() can be running inside this sink's own signal.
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

} // namespace

SpeechAudio EspeakSynthesize(const QString& text, int rate) {
    // The lock also covers the initialisation and g_espeakSink, which the callback reads.
    std::lock_guard<std::mutex> lock(g_espeakMutex);
    if (!initEspeak())
        return SpeechAudio();
    espeak_SetParameter(espeakRATE, qBound(espeakRATE_MINIMUM, rate, espeakRATE_MAXIMUM), 0);
    std::vector<short> samples;
    g_espeakSink = &samples;
    const QByteArray utf8 = text.toUtf8();
    // The size includes the terminating zero, hence the + 1.
    const espeak_ERROR err = espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                          espeakCHARS_UTF8, nullptr, nullptr);
    if (err == EE_OK)
        espeak_Synchronize();
    // Reset before samples goes out of scope, so no pointer to a dead vector remains.
    g_espeakSink = nullptr;
    if (err != EE_OK || samples.empty())
        return SpeechAudio();
    SpeechAudio audio;
    // The length is in bytes, two for each 16-bit sample, and QByteArray makes its own copy.
    audio.samples = QByteArray(reinterpret_cast<const char*>(samples.data()), qsizetype(samples.size() * sizeof(short)));
    audio.sampleRate = g_espeakRate;
    return audio;
}

void PlaySpeech(const SpeechAudio& audio) {
    // The application owns the player; when it deletes it the QPointer turns null, and a later
    // call makes a new player only if an application exists.
    static QPointer<SpeechPlayer> player;
    if (!player) {
        if (!QCoreApplication::instance())
            return;
        player = new SpeechPlayer(QCoreApplication::instance());
    }
    player->play(audio);
}
