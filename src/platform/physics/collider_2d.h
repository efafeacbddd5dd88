#pragma once
// 2D colliders: a box or circle in the x-y plane of its object (see physics_2d.h for the model).
// Fields are authored and may change at run time; the 2D physics world picks changes up at its
// next step. Sizes are in the object's local units and scale with the object's x and y scale.

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/physics/physics_members.h"

namespace engine {

// A 2D collider's shape in its object's space, before the object's scale.
struct Collider2DShape {
    enum class Kind : uint8_t { Box, Circle };
    Kind kind = Kind::Box;
    glm::vec2 size{1.f};  // Box: edge lengths.
    float radius = 0.5f;  // Circle.
    bool operator==(const Collider2DShape&) const = default;
};

class Collider2D : public Component {
public:
    bool isTrigger = false;
    // Offset of the shape from the object's origin, in the object's space.
    glm::vec2 offset{0.f};

    virtual Collider2DShape shape() const = 0;

    // The nearest Rigidbody2D on this object or its parents, if that one is enabled; else null.
    Rigidbody2D* attachedRigidbody() const { return Membership::attachedBody(*this); }

    ~Collider2D() override { Membership::leave(*this); }
    void OnEnable() override { Membership::join(*this); }
    void OnDisable() override { Membership::leave(*this); }

private:
    using Membership = PhysicsMembership<Space2D>;
    friend Membership;
    friend class PhysicsCore<Space2D>;
    PhysicsLink<Space2D> physics_;
};

class BoxCollider2D : public Collider2D {
public:
    glm::vec2 size{1.f};
    Collider2DShape shape() const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    Collider2DShape shape() const override;
};

}  // namespace engine
