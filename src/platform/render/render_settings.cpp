#include "platform/render/render_settings.h"

namespace engine {

RenderSettings& RenderSettings::active() {
    static RenderSettings settings;
    return settings;
}

}  // namespace engine
