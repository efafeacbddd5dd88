#pragma once
// 2D physics: trigger contacts on Box2D, and gravity-driven bodies in the x-y plane (moved by the
// integrator the 3D bodies use, body_integrator.h).
//
// The same model as the 3D physics (physics.h), with BoxCollider2D, CircleCollider2D and
// Rigidbody2D in a Physics2DWorld of their own: an object's position x and y and its turn about
// z place its 2D colliders; a pair reports OnTriggerEnter2D, OnTriggerStay2D (every step) and
// OnTriggerExit2D when one collider is a trigger and one has a 2D rigid body, in the order the
// colliders were enabled, to the scripts on both objects and their bodies' objects. Contacts
// push nothing. 2D and 3D colliders never meet.

#include <glm/glm.hpp>

#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d_world.h"
#include "platform/physics/rigidbody_2d.h"

namespace engine {

class Physics2D {
public:
    // 2D gravity (units/s²), default (0, -9.81).
    static glm::vec2 gravity();
    static void setGravity(glm::vec2 gravity);
};

}  // namespace engine
