#pragma once
// A number that pops up over a crowd when its count changes ("+5" through a positive gate, "-3"
// at a negative one): it reads the count in `Source` (the crowd's count label) every frame, and
// while that label shows, a change makes the label on this object show the difference, rise by
// `Rise` and fade over `Duration`. Changes that come within `MergeTime` of a pop's start join it.

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/data/declare.h"
#include "platform/render/text_label.h"

class CountPop : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<CountPop>& type);

    engine::Ref<engine::TextLabel> Source;
    float Rise = 1.2f;       // (world units)
    float Duration = 0.9f;   // (s)
    float MergeTime = 0.3f;  // (s)
    engine::Color GainColor{0.25f, 0.85f, 0.35f, 0.95f};
    engine::Color LossColor{0.9f, 0.22f, 0.22f, 0.95f};

    void Start() override;
    void LateUpdate() override;

    int shownChange() const { return change_; }

private:
    glm::vec3 rest_{0.f};
    int last_ = -1;  // the count last read; -1 before the first
    int change_ = 0;
    float age_ = -1.f;  // (s) of the running pop; < 0 for none
};
