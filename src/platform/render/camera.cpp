/*
 * Keeps enabled cameras in the render registry, picks the one to draw from, and turns its
 * transform and lens fields into view and projection matrices.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/data/reflect.h"
#include "platform/render/render_registry.h"

namespace engine {

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : RenderRegistry::get().cameras.items()) {
        if (c == nullptr) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        // Only a fallback: the loop goes on, since a tagged camera later in the list still wins.
        if (first == nullptr) first = c;
    }
    return first;
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // Without scale, view-space distances stay in world units, as the clip planes are.
    const glm::mat4 world = glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    const float fov = std::clamp(fieldOfView, 1.f, 179.f);
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Equal planes would make the projection divide by zero: near 0.3 with far 0.3 gives far
    // 0.3003.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspect > 0.f ? aspect : 1.f, nearPlane, farPlane);
}

void Camera::OnEnable() {
    RenderRegistry::get().cameras.add(this);
}
void Camera::OnDisable() {
    RenderRegistry::get().cameras.remove(this);
}
Camera::~Camera() {
    // Leaves no dangling pointer in the registry if the camera dies without OnDisable.
    RenderRegistry::get().cameras.remove(this);
}

void Camera::Declare(TypeBuilder<Camera>& type) {
    type.name("Camera")
        .FIELD(fieldOfView)
        .FIELD(nearClipPlane)
        .FIELD(farClipPlane)
        .FIELD(depthTextureMode)
        .FIELD(clearFlags)
        .FIELD(backgroundColor);
}

}  // namespace engine
