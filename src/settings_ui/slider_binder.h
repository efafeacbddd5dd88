#pragma once
// Binds one UI slider to one tuning value of the game manager (kept in the preference store),
// or, left unbound, to a change callback set by code (the camera panel's sliders).
//
// The bound value is chosen by the first flag set, in the order the flags are declared. Moving
// the slider (its value-changed notification is bound to ValueChange in the scene) writes the
// value at once; Init shows the value currently stored.

#include <functional>
#include <glm/vec2.hpp>
#include <string>

#include "platform/core/component.h"
#include "platform/data/declare.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

class SliderBinder : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<SliderBinder>& type);

    bool IsVerticalSpeed = false;
    bool IsHorizontalSpeed = false;
    bool IsVerticalHeight = false;
    bool IsMovementSpeed = false;
    bool IsGateDetector = false;
    bool IsCameraPos = false;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> valueText;
    std::function<void(float)> changeValue;

    void Start() override;

    // Prepares an unbound binder: takes the first slider on this object or beneath it, shows
    // `name` and `initValue` ("F1"), then sets the slider's range and value. Each of these may
    // raise the slider's notification, which already reaches `changeValue`.
    void Init(const std::string& name, float initValue, glm::vec2 range,
              std::function<void(float)> changeValue);
    // Gives the slider the bound tuning value's range (the game manager's) and shows the value on
    // the slider and the label, storing nothing; a stored value of exactly -999 counts as absent
    // and leaves the slider as it is. Unbound binders do nothing.
    void Init();
    // The slider's value-changed handler.
    void ValueChange(float value);
    // Moves the slider from code.
    void UpdateGivenValue(float value);

private:
    enum class Bound {
        None,
        VerticalSpeed,
        HorizontalSpeed,
        VerticalHeight,
        MovementSpeed,
        GateDetector,
        CameraPos
    };
    Bound bound() const;
    void ShowValue(float value);
};
