#include "settings_ui/vibration_setting.h"

#include "platform/data/reflect.h"
#include "platform/services/services.h"

std::optional<bool> VibrationSetting::StoredState() const {
    return !engine::Services::haptics().IsMuted();
}

void VibrationSetting::OnOnSelected() {
    engine::Services::haptics().SetMuted(false);
}

void VibrationSetting::OnOffSelected() {
    engine::Services::haptics().SetMuted(true);
}

void VibrationSetting::Declare(engine::TypeBuilder<VibrationSetting>& type) {
    type.name("VibrationSetting").base<ButtonToggleBase>();
}
