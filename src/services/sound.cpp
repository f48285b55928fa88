#include "services/sound.h"

#include "core/apppaths.h"
#include "core/settings.h"
#include "services/mediamodule.h"

namespace {

// Plays nothing: the program without its sound module.
class SilentPlayer : public SoundPlayer {
public:
    void play(const QString&, bool) override {}
    void stop() override {}
};

SoundPlayer* player() {
    if (SoundPlayer* replacement = SoundPlayerSlot().replacement())
        return replacement;
    // The sound module's player, or silence without the module; lives as long as the program.
    static SoundPlayer* platform = [] {
        const MediaApi* media = Media();
        SoundPlayer* p = media ? media->newSoundPlayer() : nullptr;
        return p ? p : static_cast<SoundPlayer*>(new SilentPlayer);
    }();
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
