#include "platform/physics/physics_2d.h"

#include "platform/core/log.h"

namespace engine {

glm::vec2 Physics2D::gravity() {
    const Physics2DWorld* world = Physics2DWorld::current();
    return world != nullptr ? world->gravity() : glm::vec2(0.f, -9.81f);
}

void Physics2D::setGravity(glm::vec2 gravity) {
    if (Physics2DWorld* world = Physics2DWorld::current())
        world->setGravity(gravity);
    else
        Log::Error("Physics2D: setting gravity needs a Physics2DWorld in the current World");
}

}  // namespace engine
