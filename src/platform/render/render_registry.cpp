#include "platform/render/render_registry.h"

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_label.h"

namespace engine {

RenderRegistry& RenderRegistry::of(World& world) {
    return world.slot<RenderRegistry>();
}

RenderRegistry& RenderRegistry::get() {
    return of(World::current());
}

void RenderRegistry::compactAll() {
    cameras.compact();
    lights.compact();
    meshRenderers.compact();
    particleSystems.compact();
    textLabels.compact();
}

}  // namespace engine
