#include "platform/physics/rigidbody_2d.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/physics_2d_world.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
    if (world_ != nullptr) world_->remove(*this);
}

void Rigidbody2D::OnEnable() {
    if (Physics2DWorld* physics = world().system<Physics2DWorld>()) physics->add(*this);
}

void Rigidbody2D::OnDisable() {
    if (world_ != nullptr) world_->remove(*this);
}

glm::vec2 Rigidbody2D::velocity() const {
    glm::vec2 v = velocity_;
    if (world_ != nullptr) world_->bodyVelocity(*this, v);
    return v;
}

void Rigidbody2D::setVelocity(glm::vec2 velocity) {
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) {
        Log::Error("Rigidbody2D on \"" + gameObject().name() +
                   "\": velocity must be finite; kept the old one");
        return;
    }
    velocity_ = velocity;
    if (world_ != nullptr) world_->setBodyVelocity(*this, velocity);
}

}  // namespace engine
