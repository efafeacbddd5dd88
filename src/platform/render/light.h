#pragma once
// Light: a directional light shining along its transform's forward. The renderer lights the
// scene with the first enabled directional light (the sun); without one, ambient light only.

#include <glm/glm.hpp>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/data/declare.h"

namespace engine {

DECLARED_ENUM(LightType, Directional);

class Light final : public Component {
public:
    static void Declare(TypeBuilder<Light>& type);

    LightType type = LightType::Directional;
    Color color{1.f, 0.957f, 0.839f, 1.f};
    float intensity = 1.f;

    // World direction the light travels in (unit length).
    glm::vec3 direction() const;

    // The first enabled directional light in enable order, or null. Valid for this frame only.
    static Light* sun();

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;

private:
    template <class>
    friend class ComponentList;
    int listSlot_ = -1;
};

}  // namespace engine
