#pragma once
// A call to act that breathes ("Tap to play"): the text on this object grows and fades between
// its authored look and `MinScale` / `MinAlpha` of it, once every `Period` seconds of game time.

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/data/declare.h"
#include "platform/ui/text.h"

class TextPulse : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<TextPulse>& type);

    float Period = 1.4f;     // (s)
    float MinScale = 0.9f;   // of the authored size
    float MinAlpha = 0.55f;  // of the authored opacity

    void Start() override;
    void Update() override;

private:
    engine::Text* text_ = nullptr;
    float size_ = 0.f, alpha_ = 1.f, phase_ = 0.f;
};
