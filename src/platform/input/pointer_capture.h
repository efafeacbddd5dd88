#pragma once
// The user interface's side of the pointer. At every press the input system asks the capture
// whether the press lands on an element of the interface; if it does, the whole gesture (press,
// moves, release) goes to the interface and game code never sees it.

#include <glm/vec2.hpp>
#include <string_view>

#include "platform/input/input_event.h"

namespace engine {

class PointerCapture {
public:
    virtual ~PointerCapture() = default;
    // Called for every press, in event order. Returns true to take the gesture.
    virtual bool onPress(int pointerId, glm::vec2 position) = 0;
    // Moves and the end of a gesture the capture took.
    virtual void onCapturedMove(int pointerId, glm::vec2 position) = 0;
    virtual void onCapturedRelease(int pointerId, glm::vec2 position, bool canceled) = 0;
    // Typed text and keys (text entry). Game code does not read the keyboard.
    virtual void onText(std::string_view /*utf8*/) {}
    virtual void onKey(Key /*key*/) {}
    // True while a text entry has the focus (the window shows the on-screen keyboard then).
    virtual bool wantsTextInput() const { return false; }
};

}  // namespace engine
