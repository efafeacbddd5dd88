#pragma once
// The window's event queue as an input source: reads SDL's events, turns mouse, touch, text and
// key events into input events (pixels, origin lower-left) and reports what concerns the window
// itself (quit, new size). Needs SDL's video subsystem and a window; the headless run has none.

#include <cstdint>

#include "platform/input/input_source.h"

namespace engine {

class SdlEventPump final : public InputSource {
public:
    // `windowId` is SDL's id of the game window.
    explicit SdlEventPump(uint32_t windowId);

    // Reads every pending SDL event. Also starts and stops SDL's text input (the on-screen
    // keyboard on phones) as a text entry gains and loses the focus.
    void pump(InputSystem& input) override;

    // The drawing surface in pixels, as of the last pump.
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    bool quitRequested() const { return quit_; }
    // True once after the surface changed size.
    bool takeResized();

private:
    struct Finger {
        int64_t touchId = 0;
        int64_t fingerId = 0;
        int id = 0;  // 0 = free slot.
    };
    void updateSize(InputSystem& input);
    int fingerFor(int64_t touchId, int64_t fingerId, bool create);
    void freeFinger(int id);

    uint32_t windowId_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    bool quit_ = false;
    bool resized_ = false;
    bool textInputOn_ = false;
    Finger fingers_[16];
};

}  // namespace engine
