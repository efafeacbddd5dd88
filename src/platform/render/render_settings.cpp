#include "platform/render/render_settings.h"

namespace engine {

RenderSettings& RenderSettings::active() {
    static thread_local RenderSettings settings;
    return settings;
}

}  // namespace engine
