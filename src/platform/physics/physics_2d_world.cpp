#include "platform/physics/physics_2d_world.h"

#include "platform/physics/contact_scene_2d.h"

namespace engine {

Physics2DWorld::Physics2DWorld(World& world)
    : PhysicsCore(world, std::make_unique<ContactScene2D>(), 256, 256) {}

}  // namespace engine
