#pragma once
// A finger on the screen that shows a gesture over and over: it presses at `From`, drags to `To`
// and lifts, then rests and starts again. Put it on an interface element (a pointing hand); the
// element's anchors are moved, so `From` and `To` are fractions of the parent's rectangle (for a
// full-screen parent, of the screen) and the gesture lands on the same screen fractions on any
// phone, which is what the throw reads. `PressedMark` (a ring under the fingertip, say) shows
// while the finger is down.

#include <glm/vec2.hpp>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/data/declare.h"

class GestureDemo : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<GestureDemo>& type);

    glm::vec2 From{0.5f, 0.3f};  // where the finger presses (fractions of the parent)
    glm::vec2 To{0.5f, 0.5f};    // where it lifts
    float PressTime = 0.35f;     // (s) the finger comes down
    float DragTime = 0.9f;       // (s) from From to To
    float ReleaseTime = 0.35f;   // (s) the finger lifts at To
    float RestTime = 0.5f;       // (s) before the next round
    engine::Ref<engine::GameObject> PressedMark;

    void OnEnable() override;
    void Update() override;

    // Where the finger is and whether it is down, `seconds` into a round (for tests and tools).
    glm::vec2 FingerAt(float seconds) const;
    bool DownAt(float seconds) const;

private:
    void pose(float seconds);
    float elapsed_ = 0.f;
};
