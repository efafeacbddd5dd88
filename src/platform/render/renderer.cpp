/*
 * Runs the drawing side of the frame loop: particles advance in the late update, then the scene is
 * built into a draw list and handed to a backend. The same DrawList object is refilled on each
 * render, and the statistics are taken from it after the backend has drawn. The OpenGL and
 * headless factories differ in the backend and flag they pass, so both go through the same build
 * step.
 */
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/render/draw_list.h"
#include "platform/render/draw_list_builder.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_registry.h"
#include "platform/render/render_settings.h"

namespace engine {

std::unique_ptr<Renderer> Renderer::createGL(int width, int height) {
    std::unique_ptr<RenderBackend> backend = CreateGLBackend();
    // The null goes on to the caller, which can then use createHeadless() instead.
    if (!backend) return nullptr;
    return std::unique_ptr<Renderer>(new Renderer(std::move(backend), false, width, height));
}

std::unique_ptr<Renderer> Renderer::createHeadless(int width, int height) {
    return std::unique_ptr<Renderer>(new Renderer(CreateHeadlessBackend(), true, width, height));
}

// Members initialise in declaration order, so registry_ is bound before the builder is made from
// it. Sizes have a floor of 1: a 0 x 720 window is stored as 1 x 720.
Renderer::Renderer(std::unique_ptr<RenderBackend> backend, bool headless, int width, int height)
    : backend_(std::move(backend)),
      registry_(RenderRegistry::get()),
      builder_(std::make_unique<DrawListBuilder>(registry_, RenderSettings::active())),
      drawList_(std::make_unique<DrawList>()),
      headless_(headless),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)) {}

Renderer::~Renderer() = default;

const char* Renderer::backendName() const {
    return backend_->name();
}

// The floor is applied before the backend sees the size, so both hold the same numbers.
void Renderer::resize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    backend_->resize(width_, height_);
}

void Renderer::onLateUpdate() {
    // By index: a system that ends may disable its object, which leaves a hole in the list but
    // never moves it.
    const auto& systems = registry_.particleSystems.items();
    const float dt = Time::deltaTime();
    for (size_t i = 0; i < systems.size(); ++i)
        if (ParticleSystem* p = systems[i]) p->Simulate(dt);
}

void Renderer::onRender() {
    builder_->build(width_, height_, *drawList_);
    backend_->draw(*drawList_);

    const DrawList& list = *drawList_;
    const RenderRegistry& registry = registry_;
    stats_.drawCalls = list.drawCallCount();
    stats_.batches = static_cast<int>(list.batches.size());
    stats_.instances = static_cast<int>(list.instances.size());
    stats_.glyphQuads = static_cast<int>(list.glyphs.size());
    stats_.particles = list.particleCount;
    stats_.meshRenderers = static_cast<int>(registry.meshRenderers.sizeWithHoles());
    stats_.textLabels = static_cast<int>(registry.textLabels.sizeWithHoles());
}

bool Renderer::captureFrame(const std::string& pngPath) {
    return backend_->captureFrame(pngPath, width_, height_);
}

}  // namespace engine
