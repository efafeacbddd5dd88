#pragma once
// The base of every setting panel. While enabled, a panel listens to the game manager's panel
// broadcast: a broadcast naming its identifier opens it (its content shows, the settings
// background hides) or closes it (the reverse); broadcasts naming other panels are ignored.

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/data/declare.h"
#include "settings_ui/panel_ids.h"

class BaseSettingPanel : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<BaseSettingPanel>& type);

    // The panel's content. Not the object carrying this component: hiding that would disable
    // the component and end its subscription.
    engine::Ref<engine::GameObject> panel;
    PanelIDs _panelIDs = PanelIDs::Camera;

    void OnEnable() override;
    void OnDisable() override;

    // Bound to the panel's close button: broadcasts that this panel closes. The time scale stays.
    void Close();
    // Bound to the panel's reset button.
    void OnReset();

protected:
    virtual void ResetValues() = 0;

private:
    void Setting(bool value, const std::string& settingname);

    uint64_t subscription_ = 0;
};
