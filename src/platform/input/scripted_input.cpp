#include "platform/input/scripted_input.h"

#include "platform/input/input_system.h"

namespace engine {

void ScriptedInput::add(const InputEvent& e) {
    // Drop what has been played, so a long-running script (autoplay) does not grow without end.
    if (next_ > 0 && next_ == steps_.size()) clear();
    steps_.push_back(Step{false, e});
}

glm::vec2 ScriptedInput::lastPosition(int pointerId) const {
    for (size_t i = steps_.size(); i-- > 0;) {
        const Step& s = steps_[i];
        if (!s.frameBreak && s.event.kind == InputEvent::Kind::Pointer && s.event.pointerId == pointerId)
            return s.event.position;
    }
    return glm::vec2(0.f);
}

ScriptedInput& ScriptedInput::press(glm::vec2 position, int pointerId) {
    add(InputEvent::Pointer(PointerAction::Press, pointerId, position));
    return *this;
}

ScriptedInput& ScriptedInput::moveTo(glm::vec2 position, int pointerId) {
    add(InputEvent::Pointer(PointerAction::Move, pointerId, position));
    return *this;
}

ScriptedInput& ScriptedInput::release(int pointerId) {
    add(InputEvent::Pointer(PointerAction::Release, pointerId, lastPosition(pointerId)));
    return *this;
}

ScriptedInput& ScriptedInput::cancel(int pointerId) {
    add(InputEvent::Pointer(PointerAction::Cancel, pointerId, lastPosition(pointerId)));
    return *this;
}

ScriptedInput& ScriptedInput::tap(glm::vec2 position, int pointerId) {
    press(position, pointerId);
    return release(pointerId);
}

ScriptedInput& ScriptedInput::type(std::string_view utf8) {
    while (!utf8.empty()) {
        const InputEvent e = InputEvent::Text(utf8);
        const size_t used = e.textView().size();
        if (used == 0) break;  // Not even one character fits (malformed text): stop.
        add(e);
        utf8.remove_prefix(used);
    }
    return *this;
}

ScriptedInput& ScriptedInput::key(Key k) {
    add(InputEvent::KeyPress(k));
    return *this;
}

ScriptedInput& ScriptedInput::nextFrame(int frames) {
    if (next_ > 0 && next_ == steps_.size()) clear();
    for (int i = 0; i < frames; ++i) steps_.push_back(Step{true, {}});
    return *this;
}

void ScriptedInput::clear() {
    steps_.clear();
    next_ = 0;
}

void ScriptedInput::pump(InputSystem& input) {
    while (next_ < steps_.size()) {
        const Step& s = steps_[next_++];
        if (s.frameBreak) break;
        input.push(s.event);
    }
}

}  // namespace engine
