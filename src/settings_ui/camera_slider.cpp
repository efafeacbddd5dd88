#include "settings_ui/camera_slider.h"

#include "platform/data/reflect.h"
#include "settings_ui/slider_binder.h"

void CameraSlider::Init(const std::string& name, float startValue,
                        std::function<void(float)> onChange) const {
    if (SliderBinder* binder = slider.get()) binder->Init(name, startValue, range, std::move(onChange));
}

void CameraSlider::UpdateGivenValue(float value) const {
    if (SliderBinder* binder = slider.get()) binder->UpdateGivenValue(value);
}

void CameraSlider::Declare(engine::TypeBuilder<CameraSlider>& type) {
    type.name("CameraSlider").FIELD(range).FIELD(slider);
}
