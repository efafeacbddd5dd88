#include "platform/core/time.h"

#include "platform/core/world.h"

namespace engine {

Clock& Time::clock() {
    if (World* world = World::currentOrNull()) return world->clock();
    static thread_local Clock idle;
    return idle;
}

}  // namespace engine
