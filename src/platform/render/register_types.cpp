#include "platform/render/register_types.h"

#include "platform/data/reflect.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/text_label.h"

namespace engine {

void RegisterRenderTypes() {
    TypeRegistry::get()
        .declare<Camera, Light, Material, MaterialColor, MeshRenderer, ParticleSystem, RenderSettings,
                 TextLabel>();
}

}  // namespace engine
