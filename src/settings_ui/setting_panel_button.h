#pragma once
// A button that opens one setting panel: it hands its settings background to the game manager,
// broadcasts the panel's name and pauses the game (time scale 0).

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/data/declare.h"
#include "settings_ui/panel_ids.h"

class SettingPanelButton : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<SettingPanelButton>& type);

    engine::Ref<engine::GameObject> settingBG;
    PanelIDs panelID = PanelIDs::Control;

    // Bound to the button's click.
    void OnClick();
};
