#include "settings_ui/setting_panel_button.h"

#include "persistence/game_manager.h"
#include "platform/core/time.h"
#include "platform/data/reflect.h"

void SettingPanelButton::OnClick() {
    GameManager& manager = GameManager::Instance();
    manager.settingBG = settingBG;
    if (!manager._setting.empty()) manager._setting.Invoke(true, PanelName(panelID));
    engine::Time::setTimeScale(0.f);
}

void SettingPanelButton::Declare(engine::TypeBuilder<SettingPanelButton>& type) {
    type.name("SettingPanelButton").FIELD(settingBG).FIELD(panelID).METHOD(OnClick);
}
