#pragma once
// Asks the camera on its object to render a depth texture, for effects that read scene depth.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/data/declare.h"

namespace engine {
class Camera;
}

class DepthTexture : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<DepthTexture>& type);

    engine::Ref<engine::Camera> cam;  // found at start

    void Start() override;
};
