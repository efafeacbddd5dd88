#include <SDL.h>

#include <utility>

#include "platform/app/window.h"
#include "platform/input/input_system.h"
#include "platform/input/sdl_event_pump.h"

namespace engine {

namespace {

class SdlWindow final : public Window {
public:
    SdlWindow(SDL_Window* window, SDL_GLContext context)
        : window_(window), context_(context), pump_(SDL_GetWindowID(window)) {}
    ~SdlWindow() override {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool headless() const override { return false; }
    int width() const override { return drawableSize().first; }
    int height() const override { return drawableSize().second; }
    bool pumpEvents(InputSystem& input) override {
        pump_.pump(input);
        return pump_.takeResized();
    }
    bool closeRequested() const override { return pump_.quitRequested(); }
    void present() override { SDL_GL_SwapWindow(window_); }

private:
    std::pair<int, int> drawableSize() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        return {w, h};
    }

    SDL_Window* window_;
    SDL_GLContext context_;
    SdlEventPump pump_;
};

}  // namespace

std::unique_ptr<Window> CreateSdlWindow(const std::string& title, int width, int height, GraphicsApi api,
                                        std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    const bool es = api == GraphicsApi::OpenGLES30;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (window == nullptr) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        error = std::string("cannot create an ") + (es ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                " context: " + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(1);  // vsync where the driver allows; the frame cap covers the rest
    return std::make_unique<SdlWindow>(window, context);
}

}  // namespace engine
