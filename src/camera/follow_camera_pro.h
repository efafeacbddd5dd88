#pragma once
// Follows to one unit short of the target on the line from the rig, and turns toward the
// target's own rotation plus lookOffset.

#include <glm/glm.hpp>

#include "camera/base_camera_state.h"
#include "platform/data/declare.h"

class FollowCameraPro : public BaseCameraState {
public:
    static void Declare(engine::TypeBuilder<FollowCameraPro>& type);

    void UpdateCamera(engine::Transform* target, engine::Transform& camera, engine::Transform* pivot,
                      float deltaTime) override;

private:
    float followSpeed = 4.f;  // per second
    float lookSpeed = 10.f;   // per second
    glm::vec3 dir{0.f};       // unit direction from the rig to the target, zero when they meet
};
