#pragma once
// Follows the target's position and turns toward it on the ground plane, plus lookOffset.

#include "camera/base_camera_state.h"
#include "platform/data/declare.h"

class FollowCamera : public BaseCameraState {
public:
    static void Declare(engine::TypeBuilder<FollowCamera>& type);

    void UpdateCamera(engine::Transform* target, engine::Transform& camera, engine::Transform* pivot,
                      float deltaTime) override;

private:
    float followSpeed = 4.f;  // per second
    float lookSpeed = 10.f;   // per second
};
