#pragma once
// The orbit shared by the two rotator behaviours: the rig's yaw spins while its pitch eases
// toward rotateOffset.x.

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

// The local pitch is blended numerically from the angle the engine reports, in [0, 360), toward
// rotateOffset.x by angleLerpSpeed x dt (so a negative goal is never reached); then the yaw
// becomes rotateOffset.y + (yaw + step x rotateSpeed) mod 360, with the roll held at
// rotateOffset.z. Writes the blended pitch to `xValue` and the Euler angles used as the spin's
// offset to `offsetLerping`.
void OrbitCamera(engine::Transform& rig, float rotateSpeed, float angleLerpSpeed, glm::vec3 rotateOffset,
                 float dt, glm::vec3& offsetLerping, float& xValue);
