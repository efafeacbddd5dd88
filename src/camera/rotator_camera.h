#pragma once
// Orbits in place: the yaw spins, the pitch eases to rotateOffset.x. Uses neither target nor pivot.

#include <glm/glm.hpp>

#include "camera/base_camera_state.h"
#include "platform/data/declare.h"

class RotatorCamera : public BaseCameraState {
public:
    static void Declare(engine::TypeBuilder<RotatorCamera>& type);

    void UpdateCamera(engine::Transform* target, engine::Transform& camera, engine::Transform* pivot,
                      float deltaTime) override;

private:
    float rotateSpeed = 1.f;      // degrees per second
    float angleLerpSpeed = 10.f;  // per second
    glm::vec3 rotateOffset{0.f};  // Euler degrees
    glm::vec3 offsetLerping{0.f};
    float xValue = 0.f;
};
