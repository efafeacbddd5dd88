/*
 * Runs a looping clock through press, drag, release and rest, and poses the finger from it.
 * Position, lift and mark depend only on the time within the round, so any moment can be queried
 * without playing up to it. Enabling starts a new round.
 */
#include "presentation/gesture_demo.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/reflect.h"
#include "platform/ui/rect_transform.h"

namespace {

constexpr float kHoverScale = 1.15f;  // the finger above the glass reads larger

// Eases in and out, and clamps t to 0 to 1 first: 0.25 gives about 0.156, 0.5 gives 0.5.
float Smooth(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

}  // namespace

void GestureDemo::OnEnable() {
    elapsed_ = 0.f;
    pose(0.f);
}

void GestureDemo::Update() {
    // The lower bound keeps the divisor of fmod above zero when all four times are 0.
    const float round = std::max(PressTime + DragTime + ReleaseTime + RestTime, 0.01f);
    elapsed_ = std::fmod(elapsed_ + engine::Time::deltaTime(), round);
    pose(elapsed_);
}

glm::vec2 GestureDemo::FingerAt(float s) const {
    if (s < PressTime) return From;
    // From here s counts from the start of the drag: with the default times, 0.8 becomes 0.45,
    // half of DragTime, so the finger is midway.
    s -= PressTime;
    if (s < DragTime) return From + (To - From) * Smooth(DragTime > 0.f ? s / DragTime : 1.f);
    s -= DragTime;
    if (s < ReleaseTime) return To;
    return From;  // resting: back over the start, lifted
}

bool GestureDemo::DownAt(float s) const {
    // Contact starts at 60% of the press, 0.21 s by default, shortly before the finger has fully
    // come down.
    return s >= PressTime * 0.6f && s < PressTime + DragTime;
}

void GestureDemo::pose(float s) {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        const glm::vec2 at = FingerAt(s);
        // Both anchors meet in one point and the offset is zero, so the parent's fractions alone
        // place the finger.
        rect->anchorMin = rect->anchorMax = at;
        rect->anchoredPosition = {0.f, 0.f};
    }
    // Coming down while pressing, back up while lifting.
    float lift = 0.f;
    if (s < PressTime)
        lift = 1.f - Smooth(PressTime > 0.f ? s / PressTime : 1.f);
    else if (s >= PressTime + DragTime)
        lift = Smooth(ReleaseTime > 0.f ? (s - PressTime - DragTime) / ReleaseTime : 1.f);
    // Smooth's clamp holds lift at 1 through the rest, which matches the start of the next press,
    // so the scale does not jump between rounds.
    const float scale = 1.f + (kHoverScale - 1.f) * lift;
    transform().setLocalScale({scale, scale, 1.f});
    if (PressedMark) PressedMark->SetActive(DownAt(s));
}

void GestureDemo::Declare(engine::TypeBuilder<GestureDemo>& type) {
    type.name("GestureDemo")
        .FIELD(From)
        .FIELD(To)
        .FIELD(PressTime)
        .FIELD(DragTime)
        .FIELD(ReleaseTime)
        .FIELD(RestTime)
        .FIELD(PressedMark);
}
