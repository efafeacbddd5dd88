#pragma once
// Rendering: the scene drawn from its main camera.
//
// Model. Render components (Camera, Light, MeshRenderer, ParticleSystem, TextLabel) join the
// renderer's lists when enabled and leave when disabled. Each frame the renderer builds the
// frame on the CPU as a draw list: every enabled renderer becomes instances (a figure becomes six
// posed parts), every living particle a small cube, every label its glyph quads; instances that
// share a mesh and a material are drawn with one instanced draw call, so the number of draw calls
// does not grow with the size of a crowd. The look comes from the materials, the sun (the first
// directional Light), RenderSettings (trilight ambient, fog, sky) and the camera. A backend then
// draws the list: OpenGL 3.3 core or OpenGL ES 3.0 (one set of shaders, built with the context's
// version line), or a headless stand-in that draws nothing, chosen once at start-up. Steady frames reuse
// every buffer and allocate nothing.
//
// The renderer is a System of the world's frame loop: in onLateUpdate it advances the particle
// systems by the frame's game time, in onRender it builds and draws the frame.
//
// Contract with the window (platform/app):
//   1. The window creates the SDL window and an OpenGL 3.3 core (or ES 3.0) context and makes it
//      current;
//      then it calls Renderer::createGL(drawableWidth, drawableHeight). Without a display it
//      calls Renderer::createHeadless(width, height) instead. Sizes are drawable pixels
//      (SDL_GL_GetDrawableSize), not window points.
//   2. It registers the renderer with world.addSystem(renderer.get()) and keeps it alive (and the
//      context current) until it removes it again.
//   3. On a window resize it calls renderer->resize(drawableWidth, drawableHeight).
//   4. Each frame, world.Step() ends with onRender: the renderer sets the viewport, clears
//      colour and depth, and draws the 3D frame. It does not swap and does not clear again
//      afterwards: the user interface draws over the frame next, then the window calls
//      SDL_GL_SwapWindow. The renderer leaves OpenGL's state at its defaults (no program, no
//      vertex array, depth test, blending and culling off).
//   5. For `--screenshot`, the window calls renderer->captureFrame(path) after everything is
//      drawn and before swapping: it reads the back buffer.

#include <memory>
#include <string>

#include "platform/core/world.h"

namespace engine {

struct DrawList;
class DrawListBuilder;
struct RenderRegistry;
class RenderBackend;

struct RenderStats {
    int drawCalls = 0;      // what the backend issued for the last frame
    int batches = 0;        // instanced mesh draws among them
    int instances = 0;      // mesh instances drawn (figure parts and particles included)
    int glyphQuads = 0;     // quads of text
    int particles = 0;      // living particles drawn
    int meshRenderers = 0;  // enabled mesh renderers walked
    int textLabels = 0;     // enabled text labels walked
};

class Renderer final : public System {
public:
    // OpenGL renderer for the current context; null (the reason logged) when there is no current
    // context, it is older than 3.3 or the shaders do not build.
    static std::unique_ptr<Renderer> createGL(int width, int height);
    // The stand-in: builds every frame on the CPU the same way, draws nothing.
    static std::unique_ptr<Renderer> createHeadless(int width, int height);

    ~Renderer() override;

    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    bool isHeadless() const { return headless_; }
    const char* backendName() const;

    void onLateUpdate() override;
    void onRender() override;

    // Statistics of the last frame drawn.
    const RenderStats& stats() const { return stats_; }
    // The last frame as built (for tests and tools).
    const DrawList& drawList() const { return *drawList_; }

    // Writes the frame now in the default framebuffer to `pngPath`; false (logged, naming the
    // file) when it cannot, and always false for the headless renderer.
    bool captureFrame(const std::string& pngPath);

private:
    Renderer(std::unique_ptr<RenderBackend> backend, bool headless, int width, int height);

    std::unique_ptr<RenderBackend> backend_;
    RenderRegistry& registry_;  // Of the world running when the renderer was made.
    std::unique_ptr<DrawListBuilder> builder_;
    std::unique_ptr<DrawList> drawList_;
    RenderStats stats_;
    bool headless_;
    int width_, height_;
};

}  // namespace engine
