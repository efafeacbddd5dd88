#pragma once
// What differs between the 3D physics (Bullet) and the 2D physics (Box2D), said once. Everything
// else, the world (physics_core.h), what the components share (physics_members.h), the collider
// table (collider_scene.h), the body integrator, contact tracking and delivery, is written once
// over one of these two spaces.

#include <cmath>
#include <glm/glm.hpp>

namespace engine {

class Collider;
class Collider2D;
struct ColliderShape;
struct Collider2DShape;
class CollisionScene;
class ContactScene2D;
class PhysicsWorld;
class Physics2DWorld;
class Rigidbody;
class Rigidbody2D;

struct Space3D {
    using Vector = glm::vec3;
    using ColliderType = Collider;
    using Shape = ColliderShape;
    using BodyType = Rigidbody;
    using Scene = CollisionScene;  // The Bullet backend.
    using World = PhysicsWorld;
    // How errors name this space's parts.
    static constexpr const char* kGravityName = "Physics gravity";
    static constexpr const char* kLayerName = "Layer collision";
    static constexpr const char* kColliderName = "Collider";
    static constexpr const char* kBodyName = "Rigidbody";
};

struct Space2D {
    using Vector = glm::vec2;
    using ColliderType = Collider2D;
    using Shape = Collider2DShape;
    using BodyType = Rigidbody2D;
    using Scene = ContactScene2D;  // The Box2D backend.
    using World = Physics2DWorld;
    static constexpr const char* kGravityName = "Physics2D gravity";
    static constexpr const char* kLayerName = "2D layer collision";
    static constexpr const char* kColliderName = "Collider2D";
    static constexpr const char* kBodyName = "Rigidbody2D";
};

// True when every component of the vector is finite.
template <glm::length_t N>
bool Finite(const glm::vec<N, float>& v) {
    for (glm::length_t i = 0; i < N; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

}  // namespace engine
