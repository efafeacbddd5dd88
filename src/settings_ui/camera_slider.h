#pragma once
// One slider of the camera panel: its range and the binder that drives it.

#include <functional>
#include <glm/vec2.hpp>
#include <string>

#include "platform/core/object.h"
#include "platform/data/declare.h"

class SliderBinder;

struct CameraSlider {
    glm::vec2 range{0.f, 1.f};  // x the slider's minimum, y its maximum
    engine::Ref<SliderBinder> slider;

    // Prepares the binder with this slider's range.
    void Init(const std::string& name, float startValue, std::function<void(float)> onChange) const;
    // Moves the slider from code.
    void UpdateGivenValue(float value) const;
    static void Declare(engine::TypeBuilder<CameraSlider>& type);
};
