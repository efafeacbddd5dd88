#pragma once
// Notices when a transform's world pose changed since it was last read, cheaply enough to ask
// for thousands of transforms every physics step. A root transform is re-read only when its
// version moved; a child's pose depends on its parents, whose changes its own version does not
// show, so a child's world pose is recomputed and compared.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Transform;

struct WorldPose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};
    bool operator==(const WorldPose&) const = default;
    bool finite() const;
};

class PoseTracker {
public:
    // Reads the transform's world pose; true when it differs from the last one read (always on
    // the first call).
    bool refresh(const Transform& transform);
    const WorldPose& pose() const { return pose_; }

private:
    WorldPose pose_;
    uint32_t version_ = 0;
    bool wasRoot_ = false;
    bool valid_ = false;
};

}  // namespace engine
