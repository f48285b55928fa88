#include "services/sound.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include "core/apppaths.h"
#include "core/settings.h"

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

SoundPlayer* player() {
    if (SoundPlayer* replacement = SoundPlayerSlot().replacement())
        return replacement;
    static auto* platform = new QtSoundPlayer;  // lives as long as the program
    return platform;
}

QString soundPath(const QString& file) { return ProgramFile("music/" + QString(file).replace('\\', '/')); }

} // namespace

void PlayMusic(const QString& file) {
    if (Settings.SysPara.Music == 0) {
        StopSound();
        return;
    }
    player()->play(soundPath(file), true);
}

void PlayEffect(const QString& file) {
    if (Settings.SysPara.MusicEffect == 0) {
        StopSound();
        return;
    }
    player()->play(soundPath(file), false);
}

void PlayKeySound(int charCode, int keyboardFlag) {
    Q_UNUSED(charCode);
    Q_UNUSED(keyboardFlag);
    if (Settings.SysPara.MusicKey == 0)
        return;
    // The key stroke is already answered by the typing effects ("sound\type.wav" and
    // "sound\cw.wav"); a sound here would cut them off (one sound at a time), so the hook
    // deliberately plays nothing.
}

void StopSound() { player()->stop(); }

BackendSlot<SoundPlayer>& SoundPlayerSlot() {
    static BackendSlot<SoundPlayer> slot;
    return slot;
}
