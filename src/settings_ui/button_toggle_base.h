#pragma once
// The base of the settings screen's on/off toggles. A press switches the state and shows it:
// the image takes the on or off colour and the label reads "ON" or "OFF". Nothing sets the look
// at start, so the authored look stands until the first press; with isOn true (the default) the
// first press turns the toggle off.

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class ButtonToggleBase : public engine::Script {
public:
    bool isOn = true;
    engine::Color OnColor;
    engine::Color OffColor;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> _text;

    // Bound to the toggle's button.
    void Toggle();

protected:
    virtual void OnOnSelected() = 0;
    virtual void OnOffSelected() = 0;

private:
    void On();
    void Off();
    void Show(const engine::Color& color, const char* label);
};
