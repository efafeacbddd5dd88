#pragma once
// The orbit shared by the two rotator behaviours: the rig's yaw spins while its pitch eases
// toward rotateOffset.x.

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

// The local pitch, as a signed angle, is blended toward rotateOffset.x along the shorter arc by
// angleLerpSpeed x dt (a pitch read back as 346 is -14, and a goal of -10 or 350 is reached
// either way); then the yaw becomes rotateOffset.y + (yaw + step x rotateSpeed) mod 360, with
// the roll held at rotateOffset.z. Writes the blended pitch to `xValue` and the Euler angles
// used as the spin's offset to `offsetLerping`.
void OrbitCamera(engine::Transform& rig, float rotateSpeed, float angleLerpSpeed, glm::vec3 rotateOffset,
                 float dt, glm::vec3& offsetLerping, float& xValue);
