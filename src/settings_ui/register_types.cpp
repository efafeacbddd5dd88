#include "settings_ui/register_types.h"

#include "camera/base_camera_state.h"
#include "platform/data/reflect.h"
#include "settings_ui/audio_setting.h"
#include "settings_ui/base_setting_panel.h"
#include "settings_ui/button_toggle_base.h"
#include "settings_ui/camera_setting.h"
#include "settings_ui/camera_slider.h"
#include "settings_ui/control_setting.h"
#include "settings_ui/level_number.h"
#include "settings_ui/panel_ids.h"
#include "settings_ui/reset_data.h"
#include "settings_ui/setting_panel_button.h"
#include "settings_ui/settings.h"
#include "settings_ui/slider_binder.h"
#include "settings_ui/vibration_setting.h"

// Found at run time, not authored: AudioSetting._soundManager, LevelNumber.settings,
// ResetData.settings, SliderBinder.changeValue, and the camera panel's reset copies and keys.
void RegisterSettingsUiTypes() {
    auto& r = engine::TypeRegistry::get();

    r.enumeration<PanelIDs>("PanelIDs", {{"Camera", PanelIDs::Camera},
                                         {"Control", PanelIDs::Control},
                                         {"Default1", PanelIDs::Default1},
                                         {"Default2", PanelIDs::Default2},
                                         {"Default3", PanelIDs::Default3},
                                         {"Default4", PanelIDs::Default4},
                                         {"Default5", PanelIDs::Default5}});

    r.component<BaseSettingPanel>("BaseSettingPanel")
        .field<&BaseSettingPanel::panel>("panel")
        .field<&BaseSettingPanel::_panelIDs>("_panelIDs")
        .method<&BaseSettingPanel::Close>("Close")
        .method<&BaseSettingPanel::OnReset>("OnReset");
    r.component<SettingPanelButton>("SettingPanelButton")
        .field<&SettingPanelButton::settingBG>("settingBG")
        .field<&SettingPanelButton::panelID>("panelID")
        .method<&SettingPanelButton::OnClick>("OnClick");

    r.component<ButtonToggleBase>("ButtonToggleBase")
        .field<&ButtonToggleBase::isOn>("isOn")
        .field<&ButtonToggleBase::OnColor>("OnColor")
        .field<&ButtonToggleBase::OffColor>("OffColor")
        .field<&ButtonToggleBase::image>("image")
        .field<&ButtonToggleBase::_text>("_text")
        .field<&ButtonToggleBase::onMark>("onMark")
        .field<&ButtonToggleBase::offMark>("offMark")
        .method<&ButtonToggleBase::Toggle>("Toggle");
    r.component<AudioSetting>("AudioSetting").base<ButtonToggleBase>();
    r.component<VibrationSetting>("VibrationSetting").base<ButtonToggleBase>();

    r.component<Settings>("Settings")
        .field<&Settings::hasToReload>("hasToReload")
        .method<&Settings::OnClose>("OnClose");
    r.component<LevelNumber>("LevelNumber").method<&LevelNumber::OnValueChanged>("OnValueChanged");
    r.component<ResetData>("ResetData").method<&ResetData::ResetFullGame>("ResetFullGame");

    r.component<SliderBinder>("SliderBinder")
        .field<&SliderBinder::IsVerticalSpeed>("IsVerticalSpeed")
        .field<&SliderBinder::IsHorizontalSpeed>("IsHorizontalSpeed")
        .field<&SliderBinder::IsVerticalHeight>("IsVerticalHeight")
        .field<&SliderBinder::IsMovementSpeed>("IsMovementSpeed")
        .field<&SliderBinder::IsGateDetector>("IsGateDetector")
        .field<&SliderBinder::IsCameraPos>("IsCameraPos")
        .field<&SliderBinder::slider>("slider")
        .field<&SliderBinder::nameText>("nameText")
        .field<&SliderBinder::valueText>("valueText")
        .method<static_cast<void (SliderBinder::*)()>(&SliderBinder::Init)>("Init")
        .method<&SliderBinder::ValueChange>("ValueChange")
        .method<&SliderBinder::UpdateGivenValue>("UpdateGivenValue");

    r.record<CameraSlider>("CameraSlider")
        .field<&CameraSlider::range>("range")
        .field<&CameraSlider::slider>("slider");
    r.component<CameraSetting>("CameraSetting")
        .base<BaseSettingPanel>()
        .field<&CameraSetting::cameraState>("cameraState")
        .field<&CameraSetting::defaultOffset>("defaultOffset")
        .field<&CameraSetting::defaultRotation>("defaultRotation")
        .field<&CameraSetting::PositionX>("PositionX")
        .field<&CameraSetting::PositionY>("PositionY")
        .field<&CameraSetting::PositionZ>("PositionZ")
        .field<&CameraSetting::RotationX>("RotationX")
        .field<&CameraSetting::RotationY>("RotationY");
    r.component<ControlSetting>("ControlSetting")
        .base<BaseSettingPanel>()
        .field<&ControlSetting::AllSliderBinder>("AllSliderBinder")
        .method<&ControlSetting::CloseButton>("CloseButton")
        .method<&ControlSetting::ResetSliders>("ResetSliders");
}
