#include "settings_ui/slider_binder.h"

#include <cmath>
#include <limits>

#include "persistence/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/data/reflect.h"
#include "settings_ui/number_format.h"

namespace {

// Whole number nearest to `value`, halves to the even neighbour, held within the int range.
int RoundHalfToEven(float value) {
    if (std::isnan(value)) return 0;
    constexpr float kLowest = static_cast<float>(std::numeric_limits<int>::min());
    constexpr float kAboveHighest = -kLowest;  // 2^31, the first float past INT_MAX
    const float rounded = std::nearbyint(value);
    if (rounded < kLowest) return std::numeric_limits<int>::min();
    if (rounded >= kAboveHighest) return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

constexpr float kAbsent = -999.f;

}  // namespace

void SliderBinder::Start() {
    Init();
}

void SliderBinder::Init(const std::string& name, float initValue, glm::vec2 range,
                        std::function<void(float)> change) {
    // Searched including inactive objects: the camera panel's content is hidden while it starts.
    if (engine::Slider* found = gameObject().GetComponentInChildren<engine::Slider>(true)) slider = found;
    changeValue = std::move(change);
    if (engine::Text* label = nameText.get()) label->setText(name);
    if (engine::Text* label = valueText.get()) label->setText(FormatOneDecimal(initValue));
    if (engine::Slider* s = slider.get()) {
        s->setMinValue(range.x);
        s->setMaxValue(range.y);
        s->setValue(initValue);
    }
}

void SliderBinder::Init() {
    const GameManager& manager = GameManager::Instance();
    float value = 0.f;
    GameManager::Tuning tuning = GameManager::Tuning::MovementSpeed;
    switch (bound()) {
        case Bound::None:
            return;
        case Bound::VerticalSpeed:
            tuning = GameManager::Tuning::VerticalSpeedValue;
            value = manager.VerticalSpeedValue();
            break;
        case Bound::HorizontalSpeed:
            tuning = GameManager::Tuning::HorizontalSpeedValue;
            value = manager.HorizontalSpeedValue();
            break;
        case Bound::VerticalHeight:
            tuning = GameManager::Tuning::VerticalHeightValue;
            value = manager.VerticalHeightValue();
            break;
        case Bound::MovementSpeed:
            tuning = GameManager::Tuning::MovementSpeed;
            value = manager.MovementSpeed();
            break;
        case Bound::GateDetector:
            tuning = GameManager::Tuning::DistanceToThrow;
            value = manager.DistanceToThrow();
            break;
        case Bound::CameraPos:
            tuning = GameManager::Tuning::CameraPos;
            value = static_cast<float>(manager.CameraPos());
            break;
    }
    if (GameManager::Stored(tuning) == kAbsent) return;
    if (engine::Slider* s = slider.get()) {
        // The range is the game manager's, the one its reads hold the value within. Showing the
        // stored value is not a change: nothing is written back (not even an absent default).
        const GameManager::TuningRange range = GameManager::Range(tuning);
        s->setRangeWithoutNotify(range.min, range.max);
        s->setValueWithoutNotify(value);
    }
    ShowValue(value);
}

void SliderBinder::ValueChange(float value) {
    ShowValue(value);
    GameManager& manager = GameManager::Instance();
    switch (bound()) {
        case Bound::None:
            break;
        case Bound::VerticalSpeed:
            manager.VerticalSpeedValue(value);
            break;
        case Bound::HorizontalSpeed:
            manager.HorizontalSpeedValue(value);
            break;
        case Bound::VerticalHeight:
            manager.VerticalHeightValue(value);
            break;
        case Bound::MovementSpeed:
            manager.MovementSpeed(value);
            break;
        case Bound::GateDetector:
            manager.DistanceToThrow(value);
            break;
        case Bound::CameraPos:
            manager.CameraPos(RoundHalfToEven(value));
            break;
    }
}

void SliderBinder::UpdateGivenValue(float value) {
    if (engine::Slider* s = slider.get()) s->setValue(value);
    ShowValue(value);
}

SliderBinder::Bound SliderBinder::bound() const {
    if (IsVerticalSpeed) return Bound::VerticalSpeed;
    if (IsHorizontalSpeed) return Bound::HorizontalSpeed;
    if (IsVerticalHeight) return Bound::VerticalHeight;
    if (IsMovementSpeed) return Bound::MovementSpeed;
    if (IsGateDetector) return Bound::GateDetector;
    if (IsCameraPos) return Bound::CameraPos;
    return Bound::None;
}

// The "00.00" label, then the change callback.
void SliderBinder::ShowValue(float value) {
    if (engine::Text* label = valueText.get()) label->setText(FormatTwoByTwo(value));
    if (changeValue) changeValue(value);
}

// changeValue is found at run time, not authored.
void SliderBinder::Declare(engine::TypeBuilder<SliderBinder>& type) {
    type.name("SliderBinder")
        .FIELD(IsVerticalSpeed)
        .FIELD(IsHorizontalSpeed)
        .FIELD(IsVerticalHeight)
        .FIELD(IsMovementSpeed)
        .FIELD(IsGateDetector)
        .FIELD(IsCameraPos)
        .FIELD(slider)
        .FIELD(nameText)
        .FIELD(valueText)
        .METHOD_TAKING(Init)
        .METHOD(ValueChange)
        .METHOD(UpdateGivenValue);
}
