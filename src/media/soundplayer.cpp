// The sound module's player of WAV files (see services/mediamodule.h).
#include "media/mediaparts.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QHash>
#include <QMediaDevices>
#include <QPointer>
#include <QSet>
#include <QSoundEffect>
#include <QUrl>

#include "services/sound.h"

namespace {

// Plays WAV files through Qt Multimedia, one at a time. Without an audio output, or for a
// file that is missing, it stays silent. Typing plays a sound on every key, so what is slow
// to find out is found out once: whether each file exists (its loaded effect is kept), and
// whether there is an audio output, asked again only when the outputs change.
class QtSoundPlayer : public SoundPlayer {
public:
    QtSoundPlayer() {
        m_hasOutput = !QMediaDevices::audioOutputs().isEmpty();
        QObject::connect(&m_devices, &QMediaDevices::audioOutputsChanged, &m_devices, [this] {
            m_hasOutput = !QMediaDevices::audioOutputs().isEmpty();
            m_missing.clear();  // a new device is a good moment to look at the files again
        });
    }
    ~QtSoundPlayer() override { qDeleteAll(m_effects); }

    void play(const QString& path, bool loop) override {
        stop();
        if (!m_hasOutput || m_missing.contains(path))
            return;
        QSoundEffect* effect = m_effects.value(path);
        if (!effect) {
            if (!QFileInfo::exists(path)) {
                m_missing.insert(path);
                return;
            }
            effect = new QSoundEffect;
            effect->setSource(QUrl::fromLocalFile(path));
            m_effects.insert(path, effect);
        }
        effect->setLoopCount(loop ? QSoundEffect::Infinite : 1);
        effect->play();
        m_current = effect;
    }

    void stop() override {
        if (m_current)
            m_current->stop();
        m_current = nullptr;
    }

private:
    QMediaDevices m_devices;
    bool m_hasOutput = false;
    QSet<QString> m_missing;
    QHash<QString, QSoundEffect*> m_effects;
    QPointer<QSoundEffect> m_current;
};

} // namespace

SoundPlayer* NewQtSoundPlayer() { return new QtSoundPlayer; }

bool HasAudioOutput() { return !QMediaDevices::audioOutputs().isEmpty(); }
