#pragma once
// The haptics toggle: on clears the haptic mute, off sets it (the flag is kept by the haptics
// service in the preference store under "mute_vibration").

#include "settings_ui/button_toggle_base.h"

class VibrationSetting : public ButtonToggleBase {
protected:
    void OnOnSelected() override;
    void OnOffSelected() override;
};
