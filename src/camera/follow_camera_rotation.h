#pragma once
// Follows the target's position and turns toward the target's own rotation.

#include "camera/base_camera_state.h"
#include "platform/data/declare.h"

class FollowCameraRotation : public BaseCameraState {
public:
    static void Declare(engine::TypeBuilder<FollowCameraRotation>& type);

    void UpdateCamera(engine::Transform* target, engine::Transform& camera, engine::Transform* pivot,
                      float deltaTime) override;

private:
    float followSpeed = 4.f;  // per second
    float lookSpeed = 10.f;   // per second
};
