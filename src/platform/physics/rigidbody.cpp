#include "platform/physics/rigidbody.h"

#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (world_ != nullptr) world_->remove(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* physics = world().system<PhysicsWorld>()) physics->add(*this);
}

void Rigidbody::OnDisable() {
    if (world_ != nullptr) world_->remove(*this);
}

glm::vec3 Rigidbody::velocity() const {
    glm::vec3 v = velocity_;
    if (world_ != nullptr) world_->bodyVelocity(*this, v);
    return v;
}

void Rigidbody::setVelocity(glm::vec3 velocity) {
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(velocity.z)) {
        Log::Error("Rigidbody on \"" + gameObject().name() + "\": velocity must be finite; kept the old one");
        return;
    }
    velocity_ = velocity;
    if (world_ != nullptr) world_->setBodyVelocity(*this, velocity);
}

}  // namespace engine
