#include "platform/physics/pose_tracker.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/physics/physics_space.h"

namespace engine {

bool WorldPose::finite() const {
    return Finite(position) && Finite(scale) && std::isfinite(rotation.w) &&
           Finite(glm::vec3(rotation.x, rotation.y, rotation.z));
}

bool PoseTracker::refresh(const Transform& transform) {
    const bool root = transform.parent() == nullptr;
    if (valid_ && root && wasRoot_ && transform.version() == version_) return false;
    const WorldPose pose =
        root ? WorldPose{transform.localPosition(), transform.localRotation(), transform.localScale()}
             : WorldPose{transform.position(), transform.rotation(), transform.lossyScale()};
    const bool changed = !valid_ || !(pose == pose_);
    pose_ = pose;
    version_ = transform.version();
    wasRoot_ = root;
    valid_ = true;
    return changed;
}

}  // namespace engine
