#pragma once
// Follows the target's position while orbiting: the yaw spins, the pitch eases to rotateOffset.x.

#include <glm/glm.hpp>

#include "camera/base_camera_state.h"
#include "platform/data/declare.h"

class FollowRotatorCamera : public BaseCameraState {
public:
    static void Declare(engine::TypeBuilder<FollowRotatorCamera>& type);

    void UpdateCamera(engine::Transform* target, engine::Transform& camera, engine::Transform* pivot,
                      float deltaTime) override;

private:
    float followSpeed = 4.f;      // per second
    float rotateSpeed = 1.f;      // degrees per second
    float angleLerpSpeed = 10.f;  // per second
    glm::vec3 rotateOffset{0.f};  // Euler degrees
    glm::vec3 offsetLerping{0.f};
    float xValue = 0.f;
};
