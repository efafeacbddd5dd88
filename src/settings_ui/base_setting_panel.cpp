#include "settings_ui/base_setting_panel.h"

#include "persistence/game_manager.h"
#include "platform/data/reflect.h"

void BaseSettingPanel::OnEnable() {
    // A handle, not `this`: a broadcast can never reach a panel that is gone.
    engine::Ref<BaseSettingPanel> self(this);
    subscription_ = GameManager::Instance()._setting.Add([self](bool value, const std::string& name) {
        if (BaseSettingPanel* live = self.get()) live->Setting(value, name);
    });
    if (engine::GameObject* content = panel.get()) content->SetActive(false);
}

void BaseSettingPanel::OnDisable() {
    GameManager::Instance()._setting.Remove(subscription_);
    subscription_ = 0;
}

void BaseSettingPanel::Close() {
    GameManager::SettingDelegate& broadcast = GameManager::Instance()._setting;
    if (!broadcast.empty()) broadcast.Invoke(false, PanelName(_panelIDs));
}

void BaseSettingPanel::OnReset() {
    ResetValues();
}

void BaseSettingPanel::Setting(bool value, const std::string& settingname) {
    if (settingname != PanelName(_panelIDs)) return;
    // The background is the last pressed button's; it reads as absent before any press in this
    // scene (the game manager outlives scene loads).
    if (engine::GameObject* background = GameManager::Instance().settingBG.get())
        background->SetActive(!value);
    if (engine::GameObject* content = panel.get()) content->SetActive(value);
}

void BaseSettingPanel::Declare(engine::TypeBuilder<BaseSettingPanel>& type) {
    type.name("BaseSettingPanel").FIELD(panel).FIELD(_panelIDs).METHOD(Close).METHOD(OnReset);
}
