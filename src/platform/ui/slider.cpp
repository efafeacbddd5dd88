#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/data/reflect.h"

namespace engine {

float Slider::clamped(float v) const {
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) {
        // Rounding may leave a range without whole numbers inside it; the range wins.
        v = std::clamp(std::nearbyint(v), lo, hi);
    }
    return v;
}

void Slider::set(float v, bool notify) {
    if (std::isnan(v)) return;
    const float next = clamped(v);
    if (next == value_) return;
    value_ = next;
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::setMinValue(float minimum) {
    if (std::isnan(minimum) || minimum == minValue_) return;
    minValue_ = minimum;
    set(value_, true);
}

void Slider::setMaxValue(float maximum) {
    if (std::isnan(maximum) || maximum == maxValue_) return;
    maxValue_ = maximum;
    set(value_, true);
}

void Slider::setValue(float v) {
    set(v, true);
}

void Slider::setWholeNumbers(bool whole) {
    if (whole == wholeNumbers_) return;
    wholeNumbers_ = whole;
    set(value_, true);
}

void Slider::setValueWithoutNotify(float v) {
    set(v, false);
}

void Slider::setRangeWithoutNotify(float minimum, float maximum) {
    if (!std::isnan(minimum)) minValue_ = minimum;
    if (!std::isnan(maximum)) maxValue_ = maximum;
    set(value_, false);
}

float Slider::normalizedValue() const {
    const float span = maxValue_ - minValue_;
    if (span == 0.f || !std::isfinite(span)) return 0.f;
    const float t = (value_ - minValue_) / span;
    return std::isfinite(t) ? std::clamp(t, 0.f, 1.f) : 0.f;
}

void Slider::setNormalizedValue(float fraction) {
    if (std::isnan(fraction)) return;
    const float t = std::clamp(fraction, 0.f, 1.f);
    setValue(minValue_ + (maxValue_ - minValue_) * t);
}

void Slider::OnEnable() {
    // Authored data may hold NaN or a value outside the range.
    if (std::isnan(minValue_)) minValue_ = 0.f;
    if (std::isnan(maxValue_)) maxValue_ = 1.f;
    if (std::isnan(value_)) value_ = minValue_;
    value_ = clamped(value_);
}

void Slider::Declare(TypeBuilder<Slider>& type) {
    type.name("Slider")
        .FIELD_AS(minValue_, "minValue")
        .FIELD_AS(maxValue_, "maxValue")
        .FIELD_AS(value_, "value")
        .FIELD_AS(wholeNumbers_, "wholeNumbers")
        .FIELD(interactable)
        .FIELD(onValueChanged)
        .FIELD(backgroundColor)
        .FIELD(fillColor)
        .FIELD(handleColor)
        .METHOD_AS(setValue, "SetValue")
        .METHOD_AS(setMinValue, "SetMinValue")
        .METHOD_AS(setMaxValue, "SetMaxValue");
}

}  // namespace engine
