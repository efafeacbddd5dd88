#pragma once
// The sound toggle: on mutes the game's sound, off unmutes it, through the sound settings of the
// scene's sound manager, which keep the mute in the preference store; the toggle shows the
// stored mute from the start. Without a sound manager only the toggle's look changes.

#include "platform/data/declare.h"
#include "settings_ui/button_toggle_base.h"

class SoundManager;

class AudioSetting : public ButtonToggleBase {
public:
    static void Declare(engine::TypeBuilder<AudioSetting>& type);

    // Found in the loaded scenes when the component is created; may stay empty.
    engine::Ref<SoundManager> _soundManager;

    void Awake() override;

protected:
    void OnOnSelected() override;
    void OnOffSelected() override;
    std::optional<bool> StoredState() const override;

private:
    void SetSoundMuted(bool muted);
};
