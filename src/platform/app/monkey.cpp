#include "platform/app/monkey.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_layout.h"

namespace engine {

namespace {

// Texts a player (or a cat on the keyboard) might type into an entry, hostile ones among them.
constexpr std::array<std::string_view, 22> kTexts = {"1",
                                                     "2",
                                                     "3",
                                                     "7",
                                                     "12",
                                                     "0",
                                                     "-1",
                                                     "-",
                                                     "--5",
                                                     "007",
                                                     "1000000",
                                                     "1000001",
                                                     "99999999999999999999",
                                                     "2147483648",
                                                     "-2147483649",
                                                     "1e9",
                                                     " 4 ",
                                                     "4.5",
                                                     "0x10",
                                                     "\xd9\xa3",
                                                     "%s%n%d",
                                                     "../../x"};

}  // namespace

MonkeyDriver::MonkeyDriver(uint64_t seed) : state_(seed ^ 0x6d6f6e6b6579ull) {
    buttons_.reserve(64);
    sliders_.reserve(32);
    fields_.reserve(8);
}

uint64_t MonkeyDriver::next() {
    // splitmix64, as the engine's own random source, on a state of its own.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int MonkeyDriver::below(int n) {
    return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n));
}

float MonkeyDriver::between(float low, float high) {
    return low + (high - low) * static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24);
}

glm::vec2 MonkeyDriver::anywhere() {
    // A little past every edge as well: a finger sliding off the screen reports such points.
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {between(-0.05f * w, 1.05f * w), between(-0.05f * h, 1.05f * h)};
}

glm::vec2 MonkeyDriver::inside(const GameObject& element) {
    const UiRect r = LayoutOf(element).screenRect();
    return {between(r.min.x, r.max.x), between(r.min.y, r.max.y)};
}

std::string MonkeyDriver::hostileText() {
    switch (below(5)) {
        case 0: {  // Random bytes: control characters, broken UTF-8, zero bytes.
            std::string bytes(static_cast<size_t>(1 + below(40)), '\0');
            for (char& c : bytes) c = static_cast<char>(below(256));
            return bytes;
        }
        case 1: {  // Longer than any entry holds.
            // One draw a statement, the digit first: the order in which a call's arguments are
            // evaluated is the compiler's choice and differs between x86-64 and ARM.
            const char digit = static_cast<char>('0' + below(10));
            return std::string(static_cast<size_t>(200 + below(400)), digit);
        }
        case 2:  // Emoji and other characters of more than one byte.
            return "\xf0\x9f\x98\x80\xe2\x82\xac" + std::to_string(below(30));
        default:
            return std::string(kTexts[static_cast<size_t>(below(static_cast<int>(kTexts.size())))]);
    }
}

void MonkeyDriver::beforeFrame(uint64_t frame, ScriptedInput& pointer) {
    if (frame < nextActionFrame_ || !pointer.idle()) return;
    // Mostly the interface: it is where the settings, the level entry and the reloads are; the
    // rest of the time the whole screen.
    bool done = false;
    switch (below(10)) {
        case 0:
        case 1:
        case 2:
            done = pressButton(pointer);
            break;
        case 3:
            done = dragSlider(pointer);
            break;
        case 4:
            done = typeEntry(pointer);
            break;
        case 5:
            twoFingers(pointer);
            done = true;
            break;
        case 6:
        case 7:
            drag(pointer);
            done = true;
            break;
        default:
            break;
    }
    if (!done) tap(pointer);
    nextActionFrame_ = frame + 1 + static_cast<uint64_t>(below(12));
}

void MonkeyDriver::tap(ScriptedInput& pointer) {
    // Some taps within one frame, some held over a few.
    pointer.press(anywhere());
    if (below(2) == 0) pointer.nextFrame(1 + below(5));
    pointer.release();
    ++counts_.taps;
}

void MonkeyDriver::drag(ScriptedInput& pointer) {
    glm::vec2 at = anywhere();
    pointer.press(at).nextFrame();
    const int steps = 1 + below(30);
    for (int i = 0; i < steps; ++i) {
        // y is drawn before x, in statements of their own (see hostileText).
        const float dy = between(-40.f, 120.f);
        const float dx = between(-60.f, 60.f);
        at += glm::vec2(dx, dy);
        pointer.moveTo(at).nextFrame();
    }
    if (below(8) == 0)
        pointer.cancel();
    else
        pointer.release();
    ++counts_.drags;
}

void MonkeyDriver::twoFingers(ScriptedInput& pointer) {
    pointer.press(anywhere(), 1).nextFrame(below(3));
    pointer.press(anywhere(), 2).nextFrame(1 + below(4));
    pointer.moveTo(anywhere(), 2).moveTo(anywhere(), 1).nextFrame();
    pointer.release(below(2) + 1).nextFrame(below(3));
    pointer.release(1).release(2);
    ++counts_.twoFingers;
}

bool MonkeyDriver::pressButton(ScriptedInput& pointer) {
    buttons_.clear();  // the search appends
    World::current().FindObjectsOfType(buttons_);
    if (buttons_.empty()) return false;
    const Button* button = buttons_[static_cast<size_t>(below(static_cast<int>(buttons_.size())))];
    pointer.press(inside(button->gameObject()));
    if (below(3) == 0) pointer.nextFrame(1 + below(10));
    pointer.release();
    ++counts_.buttons;
    return true;
}

bool MonkeyDriver::dragSlider(ScriptedInput& pointer) {
    sliders_.clear();  // the search appends
    World::current().FindObjectsOfType(sliders_);
    if (sliders_.empty()) return false;
    const Slider* slider = sliders_[static_cast<size_t>(below(static_cast<int>(sliders_.size())))];
    const UiRect r = LayoutOf(slider->gameObject()).screenRect();
    glm::vec2 at = inside(slider->gameObject());
    pointer.press(at).nextFrame();
    const int steps = 1 + below(10);
    for (int i = 0; i < steps; ++i) {
        // Past both ends now and then: the value must stay in its range.
        at.x = between(r.min.x - r.width() * 0.5f, r.max.x + r.width() * 0.5f);
        pointer.moveTo(at).nextFrame();
    }
    pointer.release();
    ++counts_.sliders;
    return true;
}

bool MonkeyDriver::typeEntry(ScriptedInput& pointer) {
    fields_.clear();  // the search appends
    World::current().FindObjectsOfType(fields_);
    if (fields_.empty()) return false;
    const InputField* field = fields_[static_cast<size_t>(below(static_cast<int>(fields_.size())))];
    pointer.tap(inside(field->gameObject())).nextFrame();
    const int pieces = 1 + below(3);
    for (int i = 0; i < pieces; ++i) {
        if (below(4) == 0) pointer.key(Key::Backspace);
        pointer.type(hostileText()).nextFrame();
    }
    switch (below(4)) {
        case 0:
            pointer.key(Key::Escape);
            break;
        case 1:
            pointer.tap(anywhere());
            break;
        default:
            pointer.key(Key::Enter);
            break;
    }
    ++counts_.entries;
    return true;
}

void MonkeyDriver::report(std::ostream& out) const {
    out << "monkey: " << counts_.taps << " taps, " << counts_.drags << " drags, " << counts_.twoFingers
        << " two-finger gestures, " << counts_.buttons << " buttons, " << counts_.sliders << " slider drags, "
        << counts_.entries << " text entries\n";
}

}  // namespace engine
