#include "platform/physics/physics.h"

#include <string>

#include "platform/core/log.h"

namespace engine {

namespace {

PhysicsWorld* CurrentOrComplain(const char* what) {
    PhysicsWorld* world = PhysicsWorld::current();
    if (world == nullptr)
        Log::Error(std::string("Physics: ") + what + " needs a PhysicsWorld in the current World");
    return world;
}

}  // namespace

glm::vec3 Physics::gravity() {
    const PhysicsWorld* world = PhysicsWorld::current();
    return world != nullptr ? world->gravity() : glm::vec3(0.f, -9.81f, 0.f);
}

void Physics::setGravity(glm::vec3 gravity) {
    if (PhysicsWorld* world = CurrentOrComplain("setting gravity")) world->setGravity(gravity);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                      RaycastHit& hit) {
    if (const PhysicsWorld* world = PhysicsWorld::current())
        return world->Raycast(origin, direction, maxDistance, layerMask, hit);
    hit = RaycastHit{};
    return false;
}

bool Physics::Linecast(glm::vec3 start, glm::vec3 end, int layerMask, RaycastHit& hit) {
    if (const PhysicsWorld* world = PhysicsWorld::current())
        return world->Linecast(start, end, layerMask, hit);
    hit = RaycastHit{};
    return false;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->SyncTransforms();
}

void Physics::setLayerCollision(int layerA, int layerB, bool collide) {
    if (PhysicsWorld* world = CurrentOrComplain("setting the layer matrix"))
        world->setLayerCollision(layerA, layerB, collide);
}

bool Physics::layerCollision(int layerA, int layerB) {
    const PhysicsWorld* world = PhysicsWorld::current();
    return world != nullptr ? world->layerCollision(layerA, layerB)
                            : LayerMatrix::valid(layerA) && LayerMatrix::valid(layerB);
}

}  // namespace engine
