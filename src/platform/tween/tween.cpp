/*
 * Turns the public tween calls into operations on pooled records. A creating function finds the
 * TweenSystem of the target's world and has it fill a record; the returned handle carries a weak
 * system reference, an index and a generation. Handle methods resolve that triple anew on each
 * call, and a stale handle resolves to null and leaves everything untouched. Setters write
 * straight into the record and return a copy of the handle for chaining, while Kill and Restart go
 * through the system because they may move the target or run callbacks.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/tween/tween_system.h"

namespace engine {

// --- Handle ----------------------------------------------------------------------------------

TweenRecord* Tween::record() const {
    TweenSystem* system = system_.get();
    return system != nullptr ? system->resolve(index_, generation_) : nullptr;
}

Tween Tween::SetEase(Ease ease) const {
    if (TweenRecord* r = record()) r->ease = ease;
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (TweenRecord* r = record()) {
        // Normalises the count so the system sees either -1 or at least 1: -5 becomes -1, and 0
        // becomes 1.
        r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        r->loopType = type;
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    TweenRecord* r = record();
    if (r != nullptr && !r->started) {
        // Resets the remaining wait too, so a call made while the tween is waiting starts the wait
        // over. Negative delays become 0.
        r->delay = seconds > 0.f ? seconds : 0.f;
        r->delayLeft = r->delay;
    }
    return *this;
}

Tween Tween::SetSpeedBased(bool speedBased) const {
    TweenRecord* r = record();
    if (r != nullptr && !r->started) {
        r->speedBased = speedBased;
        // A speed yields no duration until startup() knows the distance, so 0 stands in until
        // then. Switching back restores the creation value, with negatives raised to 0.
        r->duration = speedBased ? 0.f : std::max(0.f, r->durationOrSpeed);
    }
    return *this;
}

Tween Tween::SetLink(const Object* owner) const {
    if (TweenRecord* r = record()) {
        r->link = Ref<Object>(const_cast<Object*>(owner));
        // Kept apart from the reference because a link that was never set and one whose object was
        // destroyed both read as null; only the second may end the tween.
        r->hasLink = owner != nullptr;
    }
    return *this;
}

Tween Tween::OnStepComplete(TweenCallback callback) const {
    if (TweenRecord* r = record()) r->onStepComplete = callback;
    return *this;
}

Tween Tween::OnComplete(TweenCallback callback) const {
    if (TweenRecord* r = record()) r->onComplete = callback;
    return *this;
}

void Tween::Kill(bool complete) const {
    if (TweenRecord* r = record()) system_->kill(*r, complete);
}

void Tween::Restart(bool includeDelay) const {
    if (TweenRecord* r = record()) system_->restart(*r, includeDelay);
}

void Tween::Pause() const {
    // Only sets a flag; advance() returns on it before counting the delay, so a waiting tween
    // holds its delay as well.
    if (TweenRecord* r = record()) r->paused = true;
}

void Tween::Play() const {
    if (TweenRecord* r = record()) r->paused = false;
}

bool Tween::IsActive() const {
    return record() != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenRecord* r = record();
    // Also true while the tween is still waiting out its delay.
    return r != nullptr && !r->paused;
}

float Tween::Duration() const {
    const TweenRecord* r = record();
    return r != nullptr ? r->duration : 0.f;
}

// --- Creating --------------------------------------------------------------------------------

namespace {

TweenSystem* systemFor(const Transform& target) {
    World& world = target.world();
    TweenSystem* system = world.system<TweenSystem>();
    if (system == nullptr) {
        // Once per world: a missing system is a set-up fault, not something to repeat per tween.
        struct Reported {
            bool done = false;
        };
        if (bool& done = world.slot<Reported>().done; !done) {
            done = true;
            Log::Error("tween on \"" + target.name() + "\" ignored: the world has no TweenSystem");
        }
    }
    return system;
}

// Shared path of the creating functions. An axis of -1 means the whole vector counts, 0 to 2 pick
// one component. Without a system the result is a default handle, on which later chained setters
// do nothing.
Tween make(TweenKind kind, Transform& target, glm::vec3 end, int axis, float duration,
           RotateMode mode = RotateMode::Fast, glm::vec3 up = math::kUp) {
    TweenSystem* system = systemFor(target);
    return system != nullptr ? system->create(kind, target, end, axis, duration, mode, up) : Tween{};
}

// The zeros are placeholders that startup() replaces. MoveY to 5 passes (0, 5, 0) with axis 1;
// from a start of (1, 2, 3) the end becomes (1, 5, 3).
glm::vec3 onAxis(int axis, float value) {
    glm::vec3 v{0.f};
    v[axis] = value;
    return v;
}

}  // namespace

namespace tween {

Tween Move(Transform& t, glm::vec3 p, float d) {
    return make(TweenKind::Move, t, p, -1, d);
}
Tween MoveX(Transform& t, float x, float d) {
    return make(TweenKind::Move, t, onAxis(0, x), 0, d);
}
Tween MoveY(Transform& t, float y, float d) {
    return make(TweenKind::Move, t, onAxis(1, y), 1, d);
}
Tween MoveZ(Transform& t, float z, float d) {
    return make(TweenKind::Move, t, onAxis(2, z), 2, d);
}
Tween LocalMove(Transform& t, glm::vec3 p, float d) {
    return make(TweenKind::LocalMove, t, p, -1, d);
}
Tween LocalMoveX(Transform& t, float x, float d) {
    return make(TweenKind::LocalMove, t, onAxis(0, x), 0, d);
}
Tween LocalMoveY(Transform& t, float y, float d) {
    return make(TweenKind::LocalMove, t, onAxis(1, y), 1, d);
}
Tween LocalMoveZ(Transform& t, float z, float d) {
    return make(TweenKind::LocalMove, t, onAxis(2, z), 2, d);
}

Tween Rotate(Transform& t, glm::vec3 euler, float d, RotateMode mode) {
    return make(TweenKind::Rotate, t, euler, -1, d, mode);
}
Tween LocalRotate(Transform& t, glm::vec3 euler, float d, RotateMode mode) {
    return make(TweenKind::LocalRotate, t, euler, -1, d, mode);
}

Tween LookAt(Transform& t, glm::vec3 worldPoint, float d, glm::vec3 up) {
    // The point travels in the record's end value; startup() replaces it with Euler angles once
    // the target's position at that moment is known.
    return make(TweenKind::LookAt, t, worldPoint, -1, d, RotateMode::Fast, up);
}

int KillAll(const Transform& target, bool complete) {
    TweenSystem* system = TweenSystem::current();
    return system != nullptr ? system->killAll(target.id(), complete) : 0;
}

}  // namespace tween

}  // namespace engine
