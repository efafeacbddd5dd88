#pragma once
// Physics: trigger contacts, ray and line casts on Bullet (3D) and Box2D (2D, see physics_2d.h),
// and gravity-driven rigid bodies. 3D and 2D share one core (physics_core.h: the world, the
// component bases, the collider table, the body integrator, contact tracking and delivery) over
// two thin backends, CollisionScene on Bullet and ContactScene2D on Box2D.
//
// Model. A collider component (box, sphere, capsule) gives its object a shape; a Rigidbody makes
// the object's colliders, and those of its children, report trigger contacts and, unless it is
// kinematic, moves the object under the world gravity and its velocity. Each physics step of the
// engine World (PhysicsCore::onFixedStep, after every FixedUpdate) runs in this order:
//   1. non-kinematic bodies move by exactly one step of dt, x += v dt + g dt² / 2 and
//      v += g dt (drag scaling the velocity), and write their positions back: under constant
//      gravity and without drag a body stays on its exact parabola at every step;
//   2. colliders follow their transforms (only those that moved are touched);
//   3. the broad phase drops pairs the layer matrix forbids and pairs of two solid colliders,
//      the narrow phase tests the rest;
//   4. the touching pairs are sorted by the order their colliders were enabled and compared with
//      the previous step's: OnTriggerEnter for a new pair, OnTriggerStay for every step it goes
//      on, OnTriggerExit when it ends, delivered from one place after the step to every script
//      (enabled or not) on both colliders' objects and their rigid bodies' objects.
// A pair reports only if at least one collider is a trigger and at least one has a rigid body;
// two colliders of one rigid body never report each other. Disabling or destroying a collider,
// or deactivating its object, forgets its contacts without an exit callback (as the usual
// engines do); enabling it again reports a new enter. A callback that disables a collider
// drops that collider's later events of the step, but the event being delivered still reaches
// both sides. Contacts push nothing: rigid bodies pass through each other and through solid
// colliders, and their rotation stays with the transform.
//
// The PhysicsWorld is made by whoever makes the World (the app, a test fixture). Colliders and
// rigid bodies join the current World's PhysicsWorld when enabled and leave it when disabled.
// `Physics` below is the static face game code uses; without a PhysicsWorld its casts hit
// nothing and setting gravity logs an error.

#include <glm/glm.hpp>
#include <limits>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"

namespace engine {

class Physics {
public:
    static constexpr int kAllLayers = -1;  // A layer mask with every layer's bit set.
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // World gravity (units/s²), default (0, -9.81, 0).
    static glm::vec3 gravity();
    static void setGravity(glm::vec3 gravity);

    // See PhysicsWorld::Raycast and PhysicsWorld::Linecast.
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                        RaycastHit& hit);
    static bool Linecast(glm::vec3 start, glm::vec3 end, int layerMask, RaycastHit& hit);
    static void SyncTransforms();

    // Layer collision matrix (see PhysicsWorld).
    static void setLayerCollision(int layerA, int layerB, bool collide);
    static bool layerCollision(int layerA, int layerB);
};

}  // namespace engine
