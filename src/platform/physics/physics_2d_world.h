#pragma once
// The 2D physics world of one engine World (see physics_2d.h for the model): the shared core
// (physics_core.h) on Box2D.

#include "platform/physics/physics_core.h"

namespace engine {

class Physics2DWorld final : public PhysicsCore<Space2D> {
public:
    explicit Physics2DWorld(World& world);
};

}  // namespace engine
