#pragma once
// One raw input event, as the window backend, the scripted source or a test produces it. Events
// are plain values without heap storage, queued on the input system and latched at the start of
// the next frame.

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <string_view>

namespace engine {

// Pointer 0 is the mouse; touch fingers use ids from 1 up.
inline constexpr int kMousePointerId = 0;

enum class PointerAction : uint8_t { Press, Move, Release, Cancel };

// The few keys the user interface reacts to (text entry).
enum class Key : uint8_t { Enter, Backspace, Escape };

struct InputEvent {
    enum class Kind : uint8_t { Pointer, Text, Key };

    Kind kind = Kind::Pointer;
    PointerAction action = PointerAction::Move;
    int pointerId = kMousePointerId;
    glm::vec2 position{0.f};  // Pixels, origin at the lower-left corner of the screen, y up.
    Key key = Key::Enter;
    std::array<char, 32> text{};  // UTF-8, zero-terminated (Kind::Text).

    static InputEvent Pointer(PointerAction action, int pointerId, glm::vec2 position) {
        InputEvent e;
        e.kind = Kind::Pointer;
        e.action = action;
        e.pointerId = pointerId;
        e.position = position;
        return e;
    }
    static InputEvent KeyPress(Key key) {
        InputEvent e;
        e.kind = Kind::Key;
        e.key = key;
        return e;
    }
    // Text longer than fits is cut at a character boundary (ScriptedInput::type splits long text).
    static InputEvent Text(std::string_view utf8);
    std::string_view textView() const { return std::string_view(text.data()); }
};

}  // namespace engine
