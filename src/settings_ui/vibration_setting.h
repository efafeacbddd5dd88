#pragma once
// The haptics toggle: on clears the haptic mute, off sets it (the flag is kept by the haptics
// service in the preference store under "mute_vibration"); the toggle shows the stored flag from
// the start.

#include "settings_ui/button_toggle_base.h"

class VibrationSetting : public ButtonToggleBase {
public:
    static void Declare(engine::TypeBuilder<VibrationSetting>& type);

protected:
    void OnOnSelected() override;
    void OnOffSelected() override;
    std::optional<bool> StoredState() const override;
};
