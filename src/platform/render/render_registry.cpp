#include "platform/render/render_registry.h"

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_label.h"

namespace engine {

RenderRegistry& RenderRegistry::get() {
    // Never destroyed, so a component that outlives static destruction can still leave it.
    static thread_local RenderRegistry* registry = new RenderRegistry;
    return *registry;
}

void RenderRegistry::compactAll() {
    cameras.compact();
    lights.compact();
    meshRenderers.compact();
    particleSystems.compact();
    textLabels.compact();
}

}  // namespace engine
