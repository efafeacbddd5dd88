#pragma once
// Asks the camera on its object to render a depth texture, for effects that read scene depth.

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace engine {
class Camera;
}

class DepthTexture : public engine::Script {
public:
    engine::Ref<engine::Camera> cam;  // found at start

    void Start() override;
};
