#include "presentation/text_pulse.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/reflect.h"

void TextPulse::Start() {
    text_ = GetComponent<engine::Text>();
    if (text_ == nullptr) return;
    size_ = text_->fontSize;
    alpha_ = text_->color.a;
}

void TextPulse::Update() {
    if (text_ == nullptr || !(Period > 0.f)) return;
    constexpr float kTwoPi = 6.2831853f;
    phase_ = std::fmod(phase_ + engine::Time::deltaTime() / Period, 1.f);
    const float t = 0.5f + 0.5f * std::cos(phase_ * kTwoPi);  // 1 at rest, 0 at the smallest
    text_->fontSize = size_ * (MinScale + (1.f - MinScale) * t);
    text_->color.a = alpha_ * (MinAlpha + (1.f - MinAlpha) * t);
}

void TextPulse::Declare(engine::TypeBuilder<TextPulse>& type) {
    type.name("TextPulse").FIELD(Period).FIELD(MinScale).FIELD(MinAlpha);
}
