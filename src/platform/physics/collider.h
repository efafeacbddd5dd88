#pragma once
// 3D colliders: a box, sphere or capsule placed on its object (see physics.h for the model).
// The fields are authored and may be changed at run time; the physics world picks changes up at
// its next step. Sizes are in the object's local units and scale with the object.

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/data/declare.h"
#include "platform/physics/physics_members.h"

namespace engine {

// A collider's shape in its object's space, before the object's scale.
struct ColliderShape {
    enum class Kind : uint8_t { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 size{1.f};  // Box: edge lengths.
    float radius = 0.5f;  // Sphere, capsule.
    float height = 2.f;   // Capsule: end to end, caps included.
    int direction = 1;    // Capsule: axis 0 = x, 1 = y, 2 = z.
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    static void Declare(TypeBuilder<Collider>& type);

    // A trigger reports contacts and pushes nothing; a solid collider only reports contacts
    // with triggers.
    bool isTrigger = false;
    // Offset of the shape from the object's origin, in the object's space.
    glm::vec3 center{0.f};

    virtual ColliderShape shape() const = 0;

    // The rigid body this collider moves with: the nearest Rigidbody on this object or its
    // parents, if that one is enabled; null for a collider that has none.
    Rigidbody* attachedRigidbody() const { return Membership::attachedBody(*this); }

    ~Collider() override { Membership::leave(*this); }
    void OnEnable() override { Membership::join(*this); }
    void OnDisable() override { Membership::leave(*this); }
    // Once out of the physics world a collider holds nothing but its authored fields.
    bool ResetForReuse() override { return physics_.world == nullptr; }

private:
    using Membership = PhysicsMembership<Space3D>;
    friend Membership;
    friend class PhysicsCore<Space3D>;
    PhysicsLink<Space3D> physics_;
};

class BoxCollider : public Collider {
public:
    static void Declare(TypeBuilder<BoxCollider>& type);

    glm::vec3 size{1.f};
    ColliderShape shape() const override;
};

class SphereCollider : public Collider {
public:
    static void Declare(TypeBuilder<SphereCollider>& type);

    float radius = 0.5f;
    ColliderShape shape() const override;
};

class CapsuleCollider : public Collider {
public:
    static void Declare(TypeBuilder<CapsuleCollider>& type);

    float radius = 0.5f;
    float height = 2.f;
    int direction = 1;  // 0 = x, 1 = y, 2 = z.
    ColliderShape shape() const override;
};

}  // namespace engine
