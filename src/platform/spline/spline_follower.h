#pragma once
// Moves its object along a SplinePath (see spline_path.h) at a speed.
//
// Each Update, while enabled and `follow` is on, the follower advances by followSpeed x the
// frame's scaled delta time along `spline`, puts its object's world position on the path and,
// with applyRotation, turns its forward along the path (world up kept). It stops at either end
// and stays there while following. Assigning another path (or the first one) starts a run at
// startPercent; `follow` off leaves the object alone, and turning it on again continues from
// where the follower stood.
//
// Triggers: moving forward past a trigger of the path invokes its response list once per run,
// after the object has been placed; several passed in one frame fire in path order. Jumps
// (SetPercent, Restart) fire nothing: triggers at or after the new position fire when passed,
// those before it not in this run. A response may stop or disable the follower (the triggers
// already passed in that frame still fire), or jump or assign a path: that ends the run, and
// triggers of the old run left in that frame do not fire. Responses must not edit the path's
// trigger list.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/data/declare.h"
#include "platform/spline/spline_path.h"

namespace engine {

class SplineFollower : public Script {
public:
    static void Declare(TypeBuilder<SplineFollower>& type);

    // Authored.
    Ref<SplinePath> spline;     // The path to follow; none: the follower does nothing.
    float followSpeed = 1.f;    // World units per second along the path; negative moves back.
    bool follow = true;         // Moving along the path.
    float startPercent = 0.f;   // Where a run starts on a newly assigned path (0 to 1).
    bool applyRotation = true;  // Face along the path.

    // Where the follower stands on its path, as last placed.
    SplineSample result;

    // Jumps to `percent` (0 to 1) of the path and places the object there at once.
    void SetPercent(float percent);
    // Starts the run again at startPercent: triggers fire again as they are passed.
    void Restart();
    float GetPercent() const { return result.percent; }

    void Update() override;

private:
    void beginRun(const SplinePath& path, float percent);
    void place(const SplinePath& path);
    void fireTriggers(const SplinePath& path);

    ObjectId runPath_;        // The path of the current run.
    uint32_t runSerial_ = 0;  // Bumped by every jump or new run.
    float distance_ = 0.f;
    size_t nextTrigger_ = 0;  // Rank in the path's trigger order of the next trigger ahead.
};

}  // namespace engine
