#include "settings_ui/register_types.h"

#include "platform/data/reflect.h"
#include "settings_ui/audio_setting.h"
#include "settings_ui/base_setting_panel.h"
#include "settings_ui/button_toggle_base.h"
#include "settings_ui/camera_setting.h"
#include "settings_ui/camera_slider.h"
#include "settings_ui/control_setting.h"
#include "settings_ui/level_number.h"
#include "settings_ui/reset_data.h"
#include "settings_ui/setting_panel_button.h"
#include "settings_ui/settings.h"
#include "settings_ui/slider_binder.h"
#include "settings_ui/vibration_setting.h"

void RegisterSettingsUiTypes() {
    engine::TypeRegistry::get()
        .declare<AudioSetting, BaseSettingPanel, ButtonToggleBase, CameraSetting, CameraSlider,
                 ControlSetting, LevelNumber, ResetData, SettingPanelButton, Settings, SliderBinder,
                 VibrationSetting>();
}
