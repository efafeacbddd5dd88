#pragma once
// Something that produces input events: the window's event queue, or a script of pointer
// actions. The input system pumps its sources at the start of every frame, in the order they
// were added, before it latches the frame's events.

namespace engine {

class InputSystem;

class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void pump(InputSystem& input) = 0;
};

}  // namespace engine
