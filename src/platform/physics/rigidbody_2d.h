#pragma once
// A 2D rigid body: makes its object's 2D colliders report trigger contacts and, unless
// kinematic, moves the object in the x-y plane under the 2D gravity and its velocity.

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace engine {

class Physics2DWorld;

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    // Authored; changes take effect at the next 2D physics step.
    float mass = 1.f;          // kg; values below 1e-7 count as 1e-7.
    float drag = 0.f;          // 1/s: each step scales the velocity by 1 / (1 + drag * dt).
    float gravityScale = 1.f;  // Multiplies the 2D world gravity.
    bool isKinematic = false;  // Moved by its transform only.

    // Velocity in the x-y plane (units/s). Kept while not simulated; non-finite values are
    // refused with an error. The 2D engine limits a body to 2 units per step.
    glm::vec2 velocity() const;
    void setVelocity(glm::vec2 velocity);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2DWorld;
    friend struct Motion2D;
    Physics2DWorld* world_ = nullptr;
    uint32_t slot_ = 0;
    glm::vec2 velocity_{0.f};
};

}  // namespace engine
