#pragma once
// A script of input actions, played one frame at a time through the same path as the window's
// events. Tests and the `--autoplay` bot use it:
//
//   script.press({270, 300}).nextFrame()
//         .moveTo({300, 500}).nextFrame()
//         .release();
//
// Each frame's input phase delivers every action queued up to the next frame break, then moves
// past that break; so the press above is seen in one frame, the move in the next and the release
// in the third. Positions are pixels, origin lower-left.

#include <string_view>
#include <vector>

#include "platform/input/input_event.h"
#include "platform/input/input_source.h"

namespace engine {

class ScriptedInput final : public InputSource {
public:
    ScriptedInput& press(glm::vec2 position, int pointerId = kMousePointerId);
    ScriptedInput& moveTo(glm::vec2 position, int pointerId = kMousePointerId);
    ScriptedInput& release(int pointerId = kMousePointerId);
    ScriptedInput& cancel(int pointerId = kMousePointerId);
    // Press and release at one point within one frame.
    ScriptedInput& tap(glm::vec2 position, int pointerId = kMousePointerId);
    // Typed text (split into events at character boundaries) and keys.
    ScriptedInput& type(std::string_view utf8);
    ScriptedInput& key(Key key);
    // Ends the current frame's actions; `frames` > 1 also leaves frames without input.
    ScriptedInput& nextFrame(int frames = 1);

    // True once every queued action has been delivered.
    bool idle() const { return next_ >= steps_.size(); }
    void clear();

    void pump(InputSystem& input) override;

private:
    struct Step {
        bool frameBreak = false;
        InputEvent event;
    };
    glm::vec2 lastPosition(int pointerId) const;
    void add(const InputEvent& e);

    std::vector<Step> steps_;
    size_t next_ = 0;
};

}  // namespace engine
