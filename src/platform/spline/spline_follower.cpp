/*
 * Advances a distance along the path each frame, places the object there, then invokes the
 * triggers that distance has reached. Each new run or jump goes through beginRun, which resets the
 * distance and the next trigger together.
 */
#include "platform/spline/spline_follower.h"

#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/reflect.h"

namespace engine {

void SplineFollower::beginRun(const SplinePath& path, float percent) {
    runPath_ = path.id();
    ++runSerial_;
    percent = math::Clamp01(percent);
    distance_ = percent * path.length();
    // Triggers before the start of the run are not passed in it.
    const std::vector<uint32_t>& order = path.triggerOrder();
    nextTrigger_ = 0;
    // With triggers at 0.2 and 0.5, a start at 0.5 skips only the first; the one at 0.5 is still
    // ahead.
    while (nextTrigger_ < order.size() &&
           math::Clamp01(path.triggers[order[nextTrigger_]].position) < percent)
        ++nextTrigger_;
}

void SplineFollower::SetPercent(float percent) {
    const SplinePath* path = spline.get();
    if (path == nullptr) return;
    beginRun(*path, percent);
    place(*path);
}

void SplineFollower::Restart() {
    SetPercent(startPercent);
}

void SplineFollower::Update() {
    const SplinePath* path = spline.get();
    if (path == nullptr) return;
    // SetPercent also records the path, so a jump made right after assigning one is not overridden
    // by startPercent here.
    if (path->id() != runPath_) beginRun(*path, startPercent);
    if (!follow) return;
    distance_ = math::Clamp(distance_ + followSpeed * Time::deltaTime(), 0.f, path->length());
    place(*path);
    fireTriggers(*path);
}

void SplineFollower::place(const SplinePath& path) {
    result = path.Evaluate(distance_);
    Transform& t = transform();
    if (applyRotation)
        t.SetPositionAndRotation(result.position, math::LookRotation(result.forward));
    else
        t.setPosition(result.position);
}

void SplineFollower::fireTriggers(const SplinePath& path) {
    // A jump on the same path leaves the pointer unchanged, so only the serial reveals it.
    const uint32_t serial = runSerial_;
    const float length = path.length();
    // The order is read again after each response, which may have edited the triggers.
    while (nextTrigger_ < path.triggerOrder().size()) {
        const SplineTrigger& trigger = path.triggers[path.triggerOrder()[nextTrigger_]];
        // Both sides are world distances: position 0.25 on a path of length 8 is reached at 2.
        if (math::Clamp01(trigger.position) * length > distance_) break;
        // Moves on before the response runs, because a jump inside it sets nextTrigger_ for the
        // new run and a later increment would skip one.
        ++nextTrigger_;
        trigger.onCross.Invoke();
        if (runSerial_ != serial || spline.get() != &path) break;  // The response moved the follower on.
    }
}

void SplineFollower::Declare(TypeBuilder<SplineFollower>& type) {
    type.name("SplineFollower")
        .FIELD(spline)
        .FIELD(followSpeed)
        .FIELD(follow)
        .FIELD(startPercent)
        .FIELD(applyRotation)
        .METHOD(SetPercent)
        .METHOD(Restart);
}

}  // namespace engine
