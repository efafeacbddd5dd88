#pragma once
// Internal to the renderer: what draws a DrawList. Each backend issues exactly
// DrawList::drawCallCount() draw calls for a list, so both report the same statistics.

#include <memory>
#include <string>

#include "platform/render/draw_list.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    virtual void resize(int width, int height) = 0;
    virtual void draw(const DrawList& list) = 0;
    // Writes the current default framebuffer to a PNG file; false (logged) when it cannot.
    virtual bool captureFrame(const std::string& pngPath, int width, int height) = 0;
};

// Needs a current OpenGL 3.3 core or OpenGL ES 3.0 context; null (logged) when the shaders do not
// build.
std::unique_ptr<RenderBackend> CreateGLBackend();
// Draws nothing; for runs and tests without a display.
std::unique_ptr<RenderBackend> CreateHeadlessBackend();

}  // namespace engine
