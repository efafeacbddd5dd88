#pragma once
// The base of the settings screen's on/off toggles. A press switches the state and shows it:
// the image takes the on or off colour and the label reads "ON" or "OFF". A toggle whose setting
// is stored (StoredState) shows that state whenever it is enabled, so it never shows "ON" for a
// setting that is off; `onMark` and `offMark`, where set, are shown only while the toggle is on or
// off (the mute toggle's speaker icon: crossed out when muted, sending waves when not). One without a stored
// setting keeps the authored look until the first press (with isOn true, the default, the first press turns
// it off).

#include <optional>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/data/declare.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class ButtonToggleBase : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<ButtonToggleBase>& type);

    bool isOn = true;
    engine::Color OnColor;
    engine::Color OffColor;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::GameObject> onMark;
    engine::Ref<engine::GameObject> offMark;

    void OnEnable() override;

    // Bound to the toggle's button.
    void Toggle();

protected:
    virtual void OnOnSelected() = 0;
    virtual void OnOffSelected() = 0;
    // Whether the setting the toggle switches is on now, when it is kept anywhere; none keeps
    // the authored look.
    virtual std::optional<bool> StoredState() const { return std::nullopt; }

private:
    void On();
    void Off();
    void Show(bool on);
};
