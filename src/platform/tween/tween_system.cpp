/*
 * Runs the tween pool through its frame. create() takes a slot and appends its index to active_;
 * onTweens() advances the records in that order, and advance() handles the delay, calls startup()
 * once to read the start value, then applies a value or hands over to finish(). Ending a tween
 * only marks its record dead and bumps the generation. The index stays in active_ until the end of
 * onTweens(), which alone shrinks that list, so callbacks may create, kill or clear tweens while a
 * loop is walking it.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/log.h"
#include "platform/core/math.h"

namespace engine {

// Rounds up to whole blocks: 1000 and 1024 both give four blocks of 256. The slots stay unassigned
// until create() hands them out.
TweenSystem::TweenSystem(size_t initialCapacity) {
    while (blocks_.size() * kBlockSize < initialCapacity) addBlock();
    active_.reserve(initialCapacity);
    free_.reserve(initialCapacity);
}

TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::current() {
    World* world = World::currentOrNull();
    return world != nullptr ? world->system<TweenSystem>() : nullptr;
}

void TweenSystem::addBlock() {
    blocks_.push_back(std::make_unique<TweenRecord[]>(kBlockSize));
}

// --- Creation and handles --------------------------------------------------------------------

Tween TweenSystem::create(TweenKind kind, Transform& target, glm::vec3 end, int axis, float duration,
                          RotateMode mode, glm::vec3 up) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        if (slotCount_ == blocks_.size() * kBlockSize) addBlock();
        index = slotCount_++;
    }
    TweenRecord& r = slot(index);
    // Carried across the reset below, which would put the generation back to 1 and let an old
    // handle to this slot match the new tween.
    const uint32_t generation = r.generation;
    r = TweenRecord{};
    r.generation = generation;
    r.live = true;
    r.kind = kind;
    r.axis = static_cast<int8_t>(axis);
    r.target = Ref<Transform>(&target);
    r.end = end;
    r.rotateMode = mode;
    r.up = up;
    r.durationOrSpeed = duration;
    r.duration = std::max(0.f, duration);
    // A slot reaches free_ only after its index has left active_, so an index is never listed
    // twice and no tween advances twice in a frame.
    active_.push_back(index);
    ++live_;
    return Tween(Ref<TweenSystem>(this), index, generation);
}

TweenRecord* TweenSystem::resolve(uint32_t index, uint32_t generation) {
    if (index >= slotCount_) return nullptr;
    TweenRecord& r = slot(index);
    return r.live && r.generation == generation ? &r : nullptr;
}

void TweenSystem::release(TweenRecord& r) {
    r.live = false;
    r.completing = false;
    // Skips 0 on wrap-around, so the generation of a default handle matches no record.
    if (++r.generation == 0) r.generation = 1;
    r.onStepComplete.reset();
    r.onComplete.reset();
    r.target.reset();
    r.link.reset();
    --live_;
    // The slot returns to the free list when the tween phase compacts the active list.
}

void TweenSystem::Clear() {
    for (uint32_t index : active_) {
        TweenRecord& r = slot(index);
        if (r.live) release(r);
    }
}

bool TweenSystem::targetGone(const TweenRecord& r, Transform*& target) const {
    target = r.target.get();
    return target == nullptr || (r.hasLink && !r.link);
}

// --- Control ---------------------------------------------------------------------------------

void TweenSystem::kill(TweenRecord& r, bool complete) {
    if (!r.live) return;
    if (r.completing) {
        // Killing from inside the final callbacks: completing again is a no-op, a plain kill
        // suppresses OnComplete.
        if (!complete) release(r);
        return;
    }
    Transform* target = nullptr;
    if (!complete || targetGone(r, target)) {
        release(r);
        return;
    }
    // A waiting tween has no usable end yet: a one-axis move lacks its other coordinates and a
    // look-at still holds a point. startup() resolves both before the jump.
    if (!r.started) startup(r, *target);
    finish(r, *target, false);
}

void TweenSystem::restart(TweenRecord& r, bool includeDelay) {
    if (!r.live || r.completing) return;
    r.loop = 0;
    r.elapsed = 0.f;
    r.delayLeft = includeDelay ? r.delay : 0.f;
    r.paused = false;
    Transform* target = nullptr;
    // The start value read earlier is kept, since started stays true; a restarted tween does not
    // sample the transform again. One still in its first delay has no start value to jump to.
    if (r.started && !targetGone(r, target)) applyAt(r, *target, 0, 0.f);
}

int TweenSystem::killAll(ObjectId target, bool complete) {
    int killed = 0;
    // Tweens started by OnComplete callbacks during this call are not affected.
    const size_t n = active_.size();
    // Walks by index up to the old size, because a callback that creates a tween may reallocate
    // active_ and would invalidate iterators.
    for (size_t i = 0; i < n; ++i) {
        TweenRecord& r = slot(active_[i]);
        if (r.live && !r.completing && r.target.id() == target) {
            kill(r, complete);
            ++killed;
        }
    }
    return killed;
}

// --- The tween phase -------------------------------------------------------------------------

void TweenSystem::onTweens(float deltaTime) {
    // Tweens started during this phase (by callbacks) begin next frame.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) advance(slot(active_[i]), deltaTime);

    // Compacts in place and keeps the start order: with slots 4, 7, 2 and 7 dead, active_ becomes
    // 4, 2 and 7 goes to free_.
    size_t kept = 0;
    for (uint32_t index : active_) {
        if (slot(index).live)
            active_[kept++] = index;
        else
            free_.push_back(index);
    }
    active_.resize(kept);
}

void TweenSystem::advance(TweenRecord& r, float dt) {
    if (!r.live || r.completing) return;
    Transform* target = nullptr;
    // Checked before the pause flag, so a paused tween is still released once its target or link
    // is gone.
    if (targetGone(r, target)) {
        release(r);
        return;
    }
    if (r.paused) return;
    if (r.delayLeft > 0.f) {
        // With 0.1 s left and a 0.25 s frame this reaches -0.15, and the tween starts with 0.15 s
        // already played.
        r.delayLeft -= dt;
        if (r.delayLeft > 0.f) return;
        dt = -r.delayLeft;  // The part of the frame left after the delay.
        r.delayLeft = 0.f;
    }
    if (!r.started) startup(r, *target);

    r.elapsed += dt;
    // A duration of 0 always fails this test, which keeps the division below away from zero.
    if (r.elapsed < r.duration) {
        applyAt(r, *target, r.loop, r.elapsed / r.duration);
        return;
    }

    // One or more loops ended this frame (at most one OnStepComplete per frame).
    double ended = 1.0;
    // For a duration of 0.2 and 0.5 elapsed, two loops ended; the remainder of 0.1 puts the next
    // loop at progress 0.5. A zero duration counts one loop per frame.
    if (r.duration > 0.f) ended = std::floor(static_cast<double>(r.elapsed) / r.duration);
    if (r.loops >= 0 && r.loop + ended >= r.loops) {
        finish(r, *target, true);
        return;
    }
    const int step = static_cast<int>(std::fmod(ended, 2.0));
    // Only the parity of an endless tween's loop index matters (Yoyo direction).
    r.loop = r.loops < 0 ? (r.loop + step) % 2 : r.loop + static_cast<int>(ended);
    // Rounding can leave the remainder slightly below zero, hence the clamp.
    r.elapsed = r.duration > 0.f ? std::max(0.f, r.elapsed - static_cast<float>(ended * r.duration)) : 0.f;
    applyAt(r, *target, r.loop, r.duration > 0.f ? r.elapsed / r.duration : 0.f);

    const TweenCallback onStep = r.onStepComplete;  // A copy: the callback may end this tween.
    onStep();
}

void TweenSystem::finish(TweenRecord& r, Transform& target, bool fireStepComplete) {
    // Set before any callback runs, so that kill() and restart() called from inside one take their
    // early exits instead of entering finish() again.
    r.completing = true;
    // With Yoyo and two loops the last index is 1, a backward loop, so the tween ends on its start
    // value. An endless tween uses its current loop.
    const int last = r.loops >= 1 ? r.loops - 1 : r.loop;
    applyAt(r, target, last, 1.f);
    const uint32_t generation = r.generation;
    const TweenCallback onStep = r.onStepComplete;
    const TweenCallback onDone = r.onComplete;
    if (fireStepComplete) onStep();
    if (r.generation != generation) return;  // Killed inside OnStepComplete.
    onDone();
    // A callback may already have released the record; doing it twice would count live_ down
    // twice.
    if (r.generation == generation) release(r);
}

// --- Values ----------------------------------------------------------------------------------

void TweenSystem::startup(TweenRecord& r, Transform& target) {
    r.started = true;
    const bool turn =
        r.kind == TweenKind::Rotate || r.kind == TweenKind::LocalRotate || r.kind == TweenKind::LookAt;
    switch (r.kind) {
        case TweenKind::Move:
            r.start = target.position();
            break;
        case TweenKind::LocalMove:
            r.start = target.localPosition();
            break;
        case TweenKind::Rotate:
            r.start = target.eulerAngles();
            break;
        case TweenKind::LocalRotate:
            r.start = target.localEulerAngles();
            break;
        case TweenKind::LookAt: {
            r.start = target.eulerAngles();
            const glm::vec3 direction = r.end - target.position();
            // Looking at its own position keeps the rotation.
            r.end = glm::dot(direction, direction) < 1e-10f
                        ? r.start
                        : math::ToEuler(math::LookRotation(direction, r.up));
            break;
        }
    }
    if (r.axis >= 0) {
        // A one-axis move keeps the other coordinates as they are.
        const float endValue = r.end[r.axis];
        r.end = r.start;
        r.end[r.axis] = endValue;
    }
    if (turn && r.rotateMode == RotateMode::Fast) {
        // From 350 to 10 degrees the change is 20, not -340.
        for (int i = 0; i < 3; ++i) r.change[i] = math::DeltaAngle(r.start[i], r.end[i]);
    } else {
        r.change = r.end - r.start;
    }
    if (r.speedBased) {
        const float speed = r.durationOrSpeed;
        if (speed > 0.f) {
            // A change of (3, 4, 0) at speed 10 takes 0.5 s. For turns this is the length of the
            // Euler change, not the angle of the resulting rotation.
            r.duration = glm::length(r.change) / speed;
        } else {
            Log::Warning("tween on \"" + target.name() + "\": speed " + std::to_string(speed) +
                         " is not positive, so it never moves");
            r.duration = std::numeric_limits<float>::infinity();
        }
    }
}

void TweenSystem::applyAt(TweenRecord& r, Transform& target, int loop, float t) {
    const bool backwards = r.loopType == LoopType::Yoyo && (loop % 2) != 0;
    // Mirrors time before easing, so a backward loop retraces the forward curve: OutQuad at t =
    // 0.25 is evaluated at 0.75 and gives 0.9375.
    const float eased = EaseValue(r.ease, backwards ? 1.f - t : t);
    // The two ends are written exactly, so a finished tween sits on its end value.
    glm::vec3 v = eased == 0.f ? r.start : (eased == 1.f ? r.end : r.start + r.change * eased);
    switch (r.kind) {
        case TweenKind::Move:
            // Reads the other coordinates afresh on each write, so tweens on different axes of one
            // transform can run together.
            if (r.axis >= 0) {
                glm::vec3 p = target.position();
                p[r.axis] = v[r.axis];
                v = p;
            }
            target.setPosition(v);
            break;
        case TweenKind::LocalMove:
            if (r.axis >= 0) {
                glm::vec3 p = target.localPosition();
                p[r.axis] = v[r.axis];
                v = p;
            }
            target.setLocalPosition(v);
            break;
        case TweenKind::Rotate:
        case TweenKind::LookAt:
            target.setRotation(math::Euler(v));
            break;
        case TweenKind::LocalRotate:
            target.setLocalRotation(math::Euler(v));
            break;
    }
}

}  // namespace engine
