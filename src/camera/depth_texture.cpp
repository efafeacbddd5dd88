#include "camera/depth_texture.h"

#include "platform/data/reflect.h"
#include "platform/render/camera.h"

void DepthTexture::Start() {
    cam = GetComponent<engine::Camera>();
    if (cam) cam->depthTextureMode = engine::DepthTextureMode::Depth;
}

void DepthTexture::Declare(engine::TypeBuilder<DepthTexture>& type) {
    type.name("DepthTexture");
}
