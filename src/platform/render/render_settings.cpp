/*
 * Hands out the calling thread's render settings and registers their fields for reflection.
 */
#include "platform/render/render_settings.h"

#include "platform/data/reflect.h"

namespace engine {

RenderSettings& RenderSettings::active() {
    // Built from the header's defaults on a thread's first call; changes made through the returned
    // reference stay on that thread.
    static thread_local RenderSettings settings;
    return settings;
}

void RenderSettings::Declare(TypeBuilder<RenderSettings>& type) {
    type.name("RenderSettings")
        .FIELD(ambientMode)
        .FIELD(ambientSkyColor)
        .FIELD(ambientEquatorColor)
        .FIELD(ambientGroundColor)
        .FIELD(fog)
        .FIELD(fogMode)
        .FIELD(fogColor)
        .FIELD(fogStartDistance)
        .FIELD(fogEndDistance)
        .FIELD(fogDensity)
        .FIELD(skybox);
}

}  // namespace engine
