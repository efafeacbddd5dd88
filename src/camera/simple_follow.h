#pragma once
// Follows the target's position and turns toward the fixed rotation Euler(lookOffset).

#include "camera/base_camera_state.h"
#include "platform/data/declare.h"

class SimpleFollow : public BaseCameraState {
public:
    static void Declare(engine::TypeBuilder<SimpleFollow>& type);

    void UpdateCamera(engine::Transform* target, engine::Transform& camera, engine::Transform* pivot,
                      float deltaTime) override;

    float followSpeed = 4.f;  // per second
    float lookSpeed = 10.f;   // per second
};
