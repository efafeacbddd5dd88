#pragma once
// Camera: looks along its transform's forward (+Z, left-handed world, Y up). The renderer draws
// the scene from `Camera::main()`.

#include <glm/glm.hpp>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/data/declare.h"

namespace engine {

// Which extra buffers the camera asks for. Stored for the game's effects; the renderer does not
// produce them.
DECLARED_ENUM(DepthTextureMode, None, Depth, DepthNormals);

DECLARED_ENUM(CameraClearFlags,
              Skybox,      // the sky (RenderSettings) behind everything
              SolidColor,  // backgroundColor
);

class Camera final : public Component {
public:
    static void Declare(TypeBuilder<Camera>& type);

    float fieldOfView = 60.f;     // vertical, degrees; used clamped to [1, 179]
    float nearClipPlane = 0.3f;   // world units
    float farClipPlane = 1000.f;  // world units
    DepthTextureMode depthTextureMode = DepthTextureMode::None;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.f};

    // The first enabled camera on an active object tagged "MainCamera", else the first enabled
    // camera, in the order they were enabled; null when there is none. Valid for this frame only.
    static Camera* main();

    // World to camera space (camera at the origin looking along +Z). Ignores the transform's scale.
    glm::mat4 viewMatrix() const;
    // Camera to clip space for a viewport of width / height `aspect`.
    glm::mat4 projectionMatrix(float aspect) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    template <class>
    friend class ComponentList;
    int listSlot_ = -1;
};

}  // namespace engine
