#include "platform/input/sdl_event_pump.h"

#include <SDL.h>

#include "platform/input/input_system.h"

namespace engine {

SdlEventPump::SdlEventPump(uint32_t windowId) : windowId_(windowId) {
    // Phones: a finger reports as touch only; the mouse events SDL makes up from it would press
    // the pointer twice. Desktops: the mouse stays a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Text input is on by default on desktops; it starts when a text entry takes the focus.
    SDL_StopTextInput();
}

bool SdlEventPump::takeResized() {
    const bool r = resized_;
    resized_ = false;
    return r;
}

void SdlEventPump::updateSize(InputSystem& input) {
    SDL_Window* window = SDL_GetWindowFromID(windowId_);
    if (window == nullptr) return;
    int dw = 0, dh = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    SDL_GetWindowSize(window, &ww, &wh);
    if (dw != drawableWidth_ || dh != drawableHeight_) resized_ = true;
    drawableWidth_ = dw;
    drawableHeight_ = dh;
    windowWidth_ = ww > 0 ? ww : 1;
    windowHeight_ = wh > 0 ? wh : 1;
    input.setScreenSize(dw, dh);
}

int SdlEventPump::fingerFor(int64_t touchId, int64_t fingerId, bool create) {
    for (const Finger& f : fingers_)
        if (f.id != 0 && f.touchId == touchId && f.fingerId == fingerId) return f.id;
    if (!create) return 0;
    // The smallest free id from 1 up: pointer 0 is the mouse.
    for (int id = 1; id <= 16; ++id) {
        bool used = false;
        for (const Finger& f : fingers_) used = used || f.id == id;
        if (used) continue;
        for (Finger& f : fingers_) {
            if (f.id != 0) continue;
            f = Finger{touchId, fingerId, id};
            return id;
        }
    }
    return 0;
}

void SdlEventPump::freeFinger(int id) {
    for (Finger& f : fingers_)
        if (f.id == id) f = Finger{};
}

void SdlEventPump::pump(InputSystem& input) {
    if (windowWidth_ == 0) updateSize(input);
    // Window coordinates (y down) to drawable pixels (y up).
    auto mousePixels = [&](int x, int y) {
        const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
        const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
        return glm::vec2(static_cast<float>(x) * sx,
                         static_cast<float>(drawableHeight_) - static_cast<float>(y) * sy);
    };
    auto fingerPixels = [&](float x, float y) {
        return glm::vec2(x * static_cast<float>(drawableWidth_),
                         (1.f - y) * static_cast<float>(drawableHeight_));
    };

    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                input.cancelAll();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    updateSize(input);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    input.cancelAll();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                input.push(InputEvent::Pointer(
                    e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Press : PointerAction::Release,
                    kMousePointerId, mousePixels(e.button.x, e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                input.push(InputEvent::Pointer(PointerAction::Move, kMousePointerId,
                                               mousePixels(e.motion.x, e.motion.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const int id = fingerFor(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id == 0) break;
                const PointerAction action = e.type == SDL_FINGERDOWN ? PointerAction::Press
                                             : e.type == SDL_FINGERUP ? PointerAction::Release
                                                                      : PointerAction::Move;
                input.push(InputEvent::Pointer(action, id, fingerPixels(e.tfinger.x, e.tfinger.y)));
                if (e.type == SDL_FINGERUP) freeFinger(id);
                break;
            }
            case SDL_TEXTINPUT:
                input.push(InputEvent::Text(e.text.text));
                break;
            case SDL_KEYDOWN:
                switch (e.key.keysym.sym) {
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                        input.push(InputEvent::KeyPress(Key::Enter));
                        break;
                    case SDLK_BACKSPACE:
                        input.push(InputEvent::KeyPress(Key::Backspace));
                        break;
                    case SDLK_ESCAPE:
                    case SDLK_AC_BACK:
                        input.push(InputEvent::KeyPress(Key::Escape));
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }

    const bool wanted = input.textInputWanted();
    if (wanted != textInputOn_) {
        if (wanted)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
        textInputOn_ = wanted;
    }
}

}  // namespace engine
