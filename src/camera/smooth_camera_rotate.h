#pragma once
// Trails the target: `distance` behind it along its eased yaw, at an eased height above it,
// looking at it. Works in the engine's own time step; ignores the pivot, the offsets and the
// field of view.

#include "camera/base_camera_state.h"
#include "platform/data/declare.h"

class SmoothCameraRotate : public BaseCameraState {
public:
    static void Declare(engine::TypeBuilder<SmoothCameraRotate>& type);

    void UpdateCamera(engine::Transform* target, engine::Transform& camera, engine::Transform* pivot,
                      float deltaTime) override;

    float distance = 10.f;        // world units behind the target
    float height = 5.f;           // world units above the target
    float heightDamping = 2.f;    // per second
    float rotationDamping = 3.f;  // per second
};
