#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/data/reflect.h"

namespace engine {

thread_local std::vector<Canvas*> Canvas::live_;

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
    if (live_.capacity() == 0) live_.reserve(16);
    live_.push_back(this);
}

void Canvas::OnDisable() {
    live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end());
}

void Canvas::Declare(TypeBuilder<Canvas>& type) {
    type.name("Canvas").FIELD(referenceResolution).FIELD(matchWidthOrHeight).FIELD(sortOrder);
}

}  // namespace engine
