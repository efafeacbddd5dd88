#pragma once
// The first contact of a ray or line cast.

#include <glm/glm.hpp>

#include "platform/core/object.h"
#include "platform/physics/collider.h"

namespace engine {

class GameObject;
class Transform;
class Rigidbody;

struct RaycastHit {
    glm::vec3 point{0.f};    // World position of the contact.
    glm::vec3 normal{0.f};   // Unit surface normal at the contact, facing the ray.
    float distance = 0.f;    // From the ray's origin (or the line's start) to the contact.
    Ref<Collider> collider;  // Reads as absent once the collider is destroyed.

    // The collider's transform, object and rigid body; null when there is no (live) collider.
    Transform* transform() const;
    GameObject* gameObject() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
