#include "platform/render/light.h"

#include "platform/core/transform.h"
#include "platform/data/reflect.h"
#include "platform/render/render_registry.h"

namespace engine {

glm::vec3 Light::direction() const {
    return transform().forward();
}

Light* Light::sun() {
    for (Light* l : RenderRegistry::get().lights.items())
        if (l != nullptr && l->type == LightType::Directional) return l;
    return nullptr;
}

void Light::OnEnable() {
    RenderRegistry::get().lights.add(this);
}
void Light::OnDisable() {
    RenderRegistry::get().lights.remove(this);
}
Light::~Light() {
    RenderRegistry::get().lights.remove(this);
}

void Light::Declare(TypeBuilder<Light>& type) {
    type.name("Light").FIELD(type).FIELD(color).FIELD(intensity);
}

}  // namespace engine
