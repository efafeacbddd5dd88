#pragma once
// Makes a swap of shown objects visible: each of `Watched` that becomes active while the level
// runs (not at set-up, in its first frame) turns in from edge-on, a quarter turn about its
// vertical axis over `Duration` with a small overshoot, like a card flipped over. On a converting
// gate pair it shows the gate that a hit brings out.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/data/declare.h"

class ShowFlip : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<ShowFlip>& type);

    std::vector<engine::Ref<engine::Transform>> Watched;
    float Duration = 0.35f;  // (s)

    void LateUpdate() override;

private:
    std::vector<bool> wasShown_;
    std::vector<glm::vec3> rest_;  // each one's own turn, read in the first frame
    bool seen_ = false;            // the first frame has been read
};
