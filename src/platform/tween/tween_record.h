#pragma once
// The state of one tween, as the TweenSystem's pool keeps it. Internal to the tween module.

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"

namespace engine {

enum class TweenKind : uint8_t { Move, LocalMove, Rotate, LocalRotate, LookAt };

struct TweenRecord {
    uint32_t generation = 1;  // Bumped when the slot is released; handles compare against it.
    bool live = false;        // The slot holds a tween.
    bool started = false;     // Start value read (after the delay).
    bool paused = false;
    bool speedBased = false;
    bool completing = false;  // Inside the final callbacks.
    bool hasLink = false;
    TweenKind kind = TweenKind::Move;
    int8_t axis = -1;  // Moves: -1 all axes, else only x (0), y (1) or z (2).
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;

    Ref<Transform> target;
    Ref<Object> link;

    // Positions or Euler angles. `change` is end minus start (for turns, per the rotate mode).
    // For LookAt, `end` holds the world point until the tween starts.
    glm::vec3 start{0.f};
    glm::vec3 end{0.f};
    glm::vec3 change{0.f};
    glm::vec3 up{0.f, 1.f, 0.f};

    float durationOrSpeed = 0.f;  // As given at creation.
    float duration = 0.f;         // One loop, seconds; known once started.
    float delay = 0.f;
    float delayLeft = 0.f;
    float elapsed = 0.f;  // Within the current loop.
    int loops = 1;        // -1 for ever.
    int loop = 0;         // Index of the current loop.

    TweenCallback onStepComplete;
    TweenCallback onComplete;
};

}  // namespace engine
