#pragma once
// Follows the target's position and turns toward the target's own rotation.

#include "camera/base_camera_state.h"

class FollowCameraRotation : public BaseCameraState {
public:
    void UpdateCamera(engine::Transform* target, engine::Transform& camera, engine::Transform* pivot,
                      float deltaTime) override;

private:
    friend void RegisterCameraTypes();
    float followSpeed = 4.f;  // per second
    float lookSpeed = 10.f;   // per second
};
