#include "settings_ui/vibration_setting.h"

#include "platform/services/services.h"

void VibrationSetting::OnOnSelected() {
    engine::Services::haptics().SetMuted(false);
}

void VibrationSetting::OnOffSelected() {
    engine::Services::haptics().SetMuted(true);
}
