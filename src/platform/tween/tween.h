#pragma once
// Tweens: timed moves and turns of transforms.
//
// A tween animates one value of one transform (world or local position, one axis of it, world or
// local rotation, a look-at turn) from the value it finds when it starts to an end value, over a
// duration or at a speed, along an easing curve, optionally looping. Tweens live in the
// `TweenSystem` of the current world, which advances them once per frame in the tween phase
// (after Update and routines, before animation and LateUpdate) by the scaled frame time, so a
// time scale of 0 holds them. Several tweens may drive the same transform at once; starting one
// never stops another. Tweens advance in the order they were started.
//
// Life of a tween: created by one of the functions below (the start value is not read yet) ->
// waits its delay -> starts (reads its start value; a speed-based tween turns its speed into a
// duration here) -> plays its loops, calling OnStepComplete at the end of each -> at the end of
// the last loop it sits exactly on its end value, calls OnStepComplete, then OnComplete, and is
// gone. A tween whose transform (or linked object, `SetLink`) is destroyed ends quietly, without
// callbacks. Infinite loops end only by Kill.
//
// `Tween` is a weak handle: once the tween has ended, every operation on the handle does nothing
// and `IsActive()` reads false, so keeping a handle is always safe. Starting a tween allocates
// nothing once the pool has grown to the number of tweens alive at once; callbacks are stored
// inline (see inline_function.h: captures up to 32 bytes).
//
//   engine::tween::LocalMove(member, slot, 0.5f).SetEase(engine::Ease::OutBack);
//   engine::tween::LocalMoveZ(detector, z + far, speed).SetSpeedBased().SetEase(engine::Ease::Linear)
//       .SetLoops(-1, engine::LoopType::Restart);
//   engine::tween::LocalRotate(pivot, {0, 180, 0}, 0.2f).OnComplete([this] { settle(); }).SetLink(this);

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/tween/ease.h"
#include "platform/tween/inline_function.h"

namespace engine {

class TweenSystem;
struct TweenRecord;

enum class LoopType : uint8_t {
    Restart,  // Each loop starts again from the start value.
    Yoyo,     // Loops alternate forwards and backwards: odd loops play from the end to the start.
};

enum class RotateMode : uint8_t {
    Fast,           // Each Euler angle turns the shorter way round (at most 180 degrees).
    FastBeyond360,  // Each Euler angle turns by the plain difference, so 720 turns twice.
};

using TweenCallback = InlineFunction<void()>;

class Tween {
public:
    Tween() = default;

    // Easing curve (default OutQuad).
    Tween SetEase(Ease ease) const;
    // Number of loops (-1: for ever; 0 and 1 both mean one play) and how loops follow each other.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // Seconds of game time to wait before starting (and again on Restart). Only before it starts.
    Tween SetDelay(float seconds) const;
    // The duration given at creation is a speed instead: units per second for moves, degrees per
    // second (of the Euler-angle change's length) for turns. Only before it starts.
    Tween SetSpeedBased(bool speedBased = true) const;
    // The tween also ends quietly once `owner` is destroyed. Link the component whose members a
    // callback uses, so the callback can never run on a destroyed component.
    Tween SetLink(const Object* owner) const;
    // Called at the end of each loop, the last one included.
    Tween OnStepComplete(TweenCallback callback) const;
    // Called once, when the last loop ends or on Kill(true).
    Tween OnComplete(TweenCallback callback) const;

    // Ends the tween. Without `complete` the value stays where it is and no callback runs; with
    // it the value jumps to where the tween would have ended (for an infinite tween: the end of
    // the current loop) and OnComplete runs.
    void Kill(bool complete = false) const;
    // Back to the beginning: the value jumps to the start value (if the tween had started) and
    // the tween plays again from its first loop, waiting its delay again unless told otherwise.
    void Restart(bool includeDelay = true) const;
    void Pause() const;
    void Play() const;

    // False once the tween has ended (completed, killed, or its target destroyed).
    bool IsActive() const;
    bool IsPlaying() const;
    // Length of one loop in seconds; 0 until a speed-based tween has started.
    float Duration() const;

    bool operator==(const Tween&) const = default;

private:
    friend class TweenSystem;
    Tween(Ref<TweenSystem> system, uint32_t index, uint32_t generation)
        : system_(system), index_(index), generation_(generation) {}
    TweenRecord* record() const;

    Ref<TweenSystem> system_;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// Creating tweens. Each uses the TweenSystem of the current world; without one it logs an error
// and returns an inactive handle. `duration` is in seconds (or a speed, see SetSpeedBased).
namespace tween {

Tween Move(Transform& target, glm::vec3 worldPosition, float duration);
Tween MoveX(Transform& target, float x, float duration);
Tween MoveY(Transform& target, float y, float duration);
Tween MoveZ(Transform& target, float z, float duration);
Tween LocalMove(Transform& target, glm::vec3 localPosition, float duration);
Tween LocalMoveX(Transform& target, float x, float duration);
Tween LocalMoveY(Transform& target, float y, float duration);
Tween LocalMoveZ(Transform& target, float z, float duration);
// Turns to Euler angles (degrees), in world space or relative to the parent.
Tween Rotate(Transform& target, glm::vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& target, glm::vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
// Turns the transform's forward towards a world point (the turn is chosen when the tween starts;
// the point does not follow a moving target). Shortest way; a point on the transform's own
// position keeps the rotation.
Tween LookAt(Transform& target, glm::vec3 worldPoint, float duration, glm::vec3 up = math::kUp);

// Ends every tween of `target` (see Tween::Kill); returns how many.
int KillAll(const Transform& target, bool complete = false);

}  // namespace tween

}  // namespace engine
