#pragma once
// The surface the game shows on: an SDL window with an OpenGL 3.3 core context (or OpenGL ES 3.0,
// as on a phone), or the headless stand-in (no display: a fixed-size screen that never gets
// events). Chosen once at start-up.

#include <memory>
#include <string>

namespace engine {

class InputSystem;

class Window {
public:
    virtual ~Window() = default;
    virtual bool headless() const = 0;
    // The drawing surface in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Reads the window's events into `input` (and sets its screen size). Returns true once after
    // the surface changed size.
    virtual bool pumpEvents(InputSystem& input) = 0;
    // True once the player asked to close the window.
    virtual bool closeRequested() const = 0;
    // Shows the frame drawn since the last call.
    virtual void present() = 0;
};

// The kind of OpenGL context a window asks for. Phones offer OpenGL ES 3.0; the renderer and the
// interface build their shaders for whichever context they find.
enum class GraphicsApi { OpenGL33Core, OpenGLES30 };

// Opens a resizable window of `width` x `height` pixels with a context of `api` made current,
// vsync on where the driver allows. Null with `error` set when that fails.
std::unique_ptr<Window> CreateSdlWindow(const std::string& title, int width, int height, GraphicsApi api,
                                        std::string& error);
// A screen of `width` x `height` pixels with no display behind it.
std::unique_ptr<Window> CreateHeadlessWindow(int width, int height);

}  // namespace engine
