#pragma once
// 2D colliders: a box or circle in the x-y plane of its object (see physics_2d.h for the model).
// Fields are authored and may change at run time; the 2D physics world picks changes up at its
// next step. Sizes are in the object's local units and scale with the object's x and y scale.

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace engine {

class Physics2DWorld;
class Rigidbody2D;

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
    ~Collider2D() override;

    bool isTrigger = false;
    // Offset of the shape from the object's origin, in the object's space.
    glm::vec2 offset{0.f};

    virtual Collider2DShape shape() const = 0;

    // The nearest Rigidbody2D on this object or its parents, if that one is enabled; else null.
    Rigidbody2D* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2DWorld;
    Physics2DWorld* world_ = nullptr;  // Set while registered.
    uint32_t slot_ = 0;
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
