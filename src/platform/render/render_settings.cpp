#include "platform/render/render_settings.h"

#include "platform/core/world.h"

namespace engine {

RenderSettings& RenderSettings::active() {
    return World::current().slot<RenderSettings>();
}

}  // namespace engine
