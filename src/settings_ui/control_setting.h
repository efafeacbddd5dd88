#pragma once
// The control panel: sliders bound to the game manager's tuning values, a close button that has
// the player's throw launcher take up the new values, and a reset to fixed values.

#include <vector>

#include "platform/core/object.h"
#include "platform/data/declare.h"
#include "settings_ui/base_setting_panel.h"

class SliderBinder;

class ControlSetting : public BaseSettingPanel {
public:
    static void Declare(engine::TypeBuilder<ControlSetting>& type);

    std::vector<engine::Ref<SliderBinder>> AllSliderBinder;  // refreshed by ResetSliders

    // Bound to the close button: the player's launcher reloads its tuning values.
    void CloseButton();
    // Bound to the reset button: stores the reset values (the camera preset is kept) and has
    // every binder show them.
    void ResetSliders();

protected:
    // The panel's sliders are reset through ResetSliders instead.
    void ResetValues() override {}
};
