// Speech: the real espeak-ng synthesis, and the engine that never makes its caller wait and
// stays silent when synthesis fails.
#include <QDir>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>

#include "services/speech.h"

namespace {

// Root mean square of 16-bit samples.
double rms(const QByteArray& samples) {
    const auto* s = reinterpret_cast<const qint16*>(samples.constData());
    const qsizetype n = samples.size() / 2;
    double sum = 0;
    for (qsizetype i = 0; i < n; ++i)
        sum += double(s[i]) * s[i];
    return n ? std::sqrt(sum / n) : 0;
}

bool voiceDataInstalled() {
    for (const char* dir : {"/usr/lib/x86_64-linux-gnu/espeak-ng-data", "/usr/lib/aarch64-linux-gnu/espeak-ng-data",
                            "/usr/share/espeak-ng-data", "/usr/lib/espeak-ng-data"})
        if (QDir(QString::fromLatin1(dir)).exists(QStringLiteral("phontab")))
            return true;
    return false;
}

// A synthesiser that waits until the test lets it go.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    std::atomic<int> entered{0};
    void release() {
        std::lock_guard<std::mutex> l(m);
        open = true;
        cv.notify_all();
    }
    void wait() {
        ++entered;
        std::unique_lock<std::mutex> l(m);
        cv.wait(l, [this] { return open; });
    }
};

SpeechAudio fakeAudio(const QString& text) {
    SpeechAudio a;
    a.samples = text.toUtf8();
    a.sampleRate = 8000;
    return a;
}

} // namespace

class SpeechTest : public QObject {
    Q_OBJECT
private slots:
    void espeakSpeaksAnEnglishWord();
    void speakingNeverWaitsAndTheNewestWordWins();
    void failedSynthesisIsSilent();
};

void SpeechTest::espeakSpeaksAnEnglishWord() {
    if (!voiceDataInstalled()) {
        // Without voice data there is nothing to speak, and the program goes on.
        QVERIFY(SynthesizeSpeech(QStringLiteral("elephant"), kSpeechRate).isEmpty());
        QSKIP("espeak-ng voice data is not installed");
    }
    const SpeechAudio slow = SynthesizeSpeech(QStringLiteral("elephant"), kSpeechRate);
    QVERIFY(!slow.isEmpty());
    QCOMPARE(slow.sampleRate, 22050);
    QVERIFY2(slow.seconds() > 0.3 && slow.seconds() < 3, qPrintable(QString::number(slow.seconds())));
    QVERIFY(rms(slow.samples) > 300);  // a voice, not silence
    // The rate is honoured: the same word at a higher rate is shorter.
    const SpeechAudio fast = SynthesizeSpeech(QStringLiteral("elephant"), 300);
    QVERIFY(fast.seconds() < slow.seconds() * 0.8);
    const QByteArray wav = SpeechWav(slow);
    QVERIFY(wav.startsWith("RIFF"));
    QCOMPARE(wav.size(), slow.samples.size() + 44);
    if (const QByteArray out = qgetenv("JIANTU_SPEECH_WAV"); !out.isEmpty()) {
        QFile f(QString::fromLocal8Bit(out));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(wav);
    }
}

void SpeechTest::speakingNeverWaitsAndTheNewestWordWins() {
    Gate gate;
    QStringList synthesised, played;
    std::mutex synthLock;
    {
        AsyncSpeech engine(
            [&](const QString& text, int rate) {
                {
                    std::lock_guard<std::mutex> l(synthLock);
                    synthesised << QStringLiteral("%1@%2").arg(text).arg(rate);
                }
                if (text == u"first")
                    gate.wait();
                return fakeAudio(text);
            },
            [&](const SpeechAudio& a) { played << QString::fromUtf8(a.samples); });
        engine.speak(QStringLiteral("first"), 120);
        // The synthesis is stuck; speaking goes on returning at once.
        QTRY_COMPARE(gate.entered.load(), 1);
        engine.speak(QStringLiteral("second"), 120);
        engine.speak(QStringLiteral("third"), 120);
        QVERIFY(played.isEmpty());
        gate.release();
        // "first" is late (newer words are waiting) and "second" was replaced by "third".
        QTRY_COMPARE(played, QStringList{"third"});
        {
            std::lock_guard<std::mutex> l(synthLock);
            QCOMPARE(synthesised, (QStringList{"first@120", "third@120"}));
        }
        engine.speak(QStringLiteral("  "), 120);  // nothing to say
        engine.speak(QStringLiteral("fourth"), 200);
        QTRY_COMPARE(played, (QStringList{"third", "fourth"}));
    }
    // The engine is gone (its worker joined): a late result reaches nobody.
    QCoreApplication::processEvents();
    QCOMPARE(played.size(), 2);
}

void SpeechTest::failedSynthesisIsSilent() {
    std::atomic<int> calls{0};
    int played = 0;
    {
        AsyncSpeech engine(
            [&](const QString&, int) {
                ++calls;
                return SpeechAudio();  // no voice data, or espeak-ng failed
            },
            [&](const SpeechAudio&) { ++played; });
        engine.speak(QStringLiteral("apple"), 120);
        QTRY_COMPARE(calls.load(), 1);
        engine.speak(QStringLiteral("pear"), 120);
        QTRY_COMPARE(calls.load(), 2);
        QTest::qWait(20);
        QCOMPARE(played, 0);
    }
    // And the program's own engine is quiet without an audio output (as here under test),
    // returning at once.
    Speak(QStringLiteral("apple"));
}

QTEST_MAIN(SpeechTest)
#include "tst_speech.moc"
