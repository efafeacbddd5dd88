#pragma once
// A horizontal slider holding one value in a range.
//
// Contract: the held value always lies in the range between `minValue()` and `maxValue()`
// (either may be the larger: the range is the interval between them, and the slider then runs
// from the minimum on the left to the maximum on the right). Setting the minimum, the maximum,
// the value or whole numbers clamps the held value into the range (and rounds it, halves to
// even, with whole numbers on), and every change of the held value raises `onValueChanged`
// with the new value, whether the user dragged it or code set it, including a change caused by
// a new range. Setting anything that leaves the held value as it was raises nothing. Values that
// are not numbers (NaN) are ignored.
//
// Values loaded from data are clamped without a notification when the slider is enabled.

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/data/declare.h"
#include "platform/data/response_list.h"

namespace engine {

class Slider final : public Component {
public:
    static void Declare(TypeBuilder<Slider>& type);

    ResponseList<float> onValueChanged;
    bool interactable = true;
    Color backgroundColor{0.8f, 0.8f, 0.8f, 1.f};
    Color fillColor{0.26f, 0.59f, 0.98f, 1.f};
    Color handleColor = Color::White();

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    float value() const { return value_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    void setMinValue(float minimum);
    void setMaxValue(float maximum);
    void setValue(float value);
    void setWholeNumbers(bool whole);
    // Sets the value (clamped) without raising onValueChanged.
    void setValueWithoutNotify(float value);
    // Sets both ends of the range (clamping the value into it) without the notification.
    void setRangeWithoutNotify(float minimum, float maximum);
    // Where the value lies from the minimum (0) to the maximum (1); 0 for an empty range.
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

    void OnEnable() override;

private:
    float clamped(float value) const;
    void set(float value, bool notify);

    float minValue_ = 0.f;
    float maxValue_ = 1.f;
    float value_ = 0.f;
    bool wholeNumbers_ = false;
};

}  // namespace engine
