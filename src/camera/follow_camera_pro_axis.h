#pragma once
// Follows the target only along the chosen world axes and turns toward the fixed rotation
// Euler(lookOffset).

#include <cstdint>

#include "camera/base_camera_state.h"
#include "platform/data/declare.h"

class FollowCameraProAxis : public BaseCameraState {
public:
    static void Declare(engine::TypeBuilder<FollowCameraProAxis>& type);

    // Flags; any combination, none included (then the rig does not move). Data writes a value by
    // the names of its set flags ("X, Z"), "Nothing" when none is set.
    DECLARED_NESTED_FLAGS(AxisMask, X = 1, Y = 2, Z = 4);

    void UpdateCamera(engine::Transform* target, engine::Transform& camera, engine::Transform* pivot,
                      float deltaTime) override;

    AxisMask _axis = static_cast<AxisMask>(0);
    float followSpeed = 4.f;  // per second
    float lookSpeed = 10.f;   // per second
};
