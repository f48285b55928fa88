#include "services/sound.h"

#include <QFileInfo>
#include <QHash>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include "core/apppaths.h"
#include "core/settings.h"

namespace {

// Plays WAV files through Qt Multimedia, one at a time. Without an audio output, or for a
// file that is missing, it stays silent.
class QtSoundPlayer : public SoundPlayer {
public:
    ~QtSoundPlayer() override { qDeleteAll(m_effects); }

    void play(const QString& path, bool loop) override {
        stop();
        if (!QFileInfo::exists(path) || QMediaDevices::audioOutputs().isEmpty())
            return;
        QSoundEffect* effect = m_effects.value(path);
        if (!effect) {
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
