#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/data/reflect.h"

namespace engine {

namespace {
struct LiveCanvases {
    LiveCanvases() { list.reserve(16); }
    std::vector<Canvas*> list;
};
}  // namespace

const std::vector<Canvas*>& Canvas::live(World& world) {
    return world.slot<LiveCanvases>().list;
}

float Canvas::scaleFactor(int width, int height) const {
    if (width <= 0 || height <= 0 || !(referenceResolution.x > 0.f) || !(referenceResolution.y > 0.f))
        return 1.f;
    const float match = std::clamp(std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0.5f, 0.f, 1.f);
    const float logWidth = std::log2(static_cast<float>(width) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(height) / referenceResolution.y);
    const float factor = std::exp2(logWidth + (logHeight - logWidth) * match);
    return std::isfinite(factor) && factor > 0.f ? factor : 1.f;
}

void Canvas::OnEnable() {
    world().slot<LiveCanvases>().list.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(world().slot<LiveCanvases>().list, this);
}

void Canvas::Declare(TypeBuilder<Canvas>& type) {
    type.name("Canvas").FIELD(referenceResolution).FIELD(matchWidthOrHeight).FIELD(sortOrder);
}

}  // namespace engine
