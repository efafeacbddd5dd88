#include "settings_ui/audio_setting.h"

#include "platform/core/world.h"
#include "platform/data/reflect.h"
#include "sound/sound_manager.h"

void AudioSetting::Awake() {
    _soundManager = engine::World::current().FindObjectOfType<SoundManager>();
}

void AudioSetting::OnOnSelected() {
    SetSoundMuted(true);
}

void AudioSetting::OnOffSelected() {
    SetSoundMuted(false);
}

std::optional<bool> AudioSetting::StoredState() const {
    const SoundManager* manager = _soundManager.get();
    if (manager == nullptr || !manager->Settings) return std::nullopt;
    return manager->Settings->isMute();
}

void AudioSetting::SetSoundMuted(bool muted) {
    SoundManager* manager = _soundManager.get();
    if (manager == nullptr || !manager->Settings) return;
    manager->Settings->isMute(muted);
}

// The sound manager (_soundManager) is found at run time, not authored.
void AudioSetting::Declare(engine::TypeBuilder<AudioSetting>& type) {
    type.name("AudioSetting").base<ButtonToggleBase>();
}
