#include "platform/app/autoplay.h"

#include "platform/input/input.h"

namespace engine {

void SwipeAutoplay::beforeFrame(uint64_t frame, ScriptedInput& pointer) {
    // Wait a second for the game to settle, then one swipe per period.
    if (frame < 60 || (frame - 60) % kPeriodFrames != 0 || !pointer.idle()) return;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const float side = swipes_ % 2 == 0 ? 1.f : -1.f;
    const glm::vec2 start(w * 0.5f, h * 0.25f);
    const glm::vec2 end(w * (0.5f + 0.15f * side), h * 0.45f);
    pointer.press(start).nextFrame();
    for (int i = 1; i <= kDragFrames; ++i) {
        const float t = static_cast<float>(i) / kDragFrames;
        pointer.moveTo(start + (end - start) * t).nextFrame();
    }
    pointer.release();
    ++swipes_;
}

void SwipeAutoplay::report(std::ostream& out) const {
    out << "autoplay: " << swipes_ << " swipes\n";
}

}  // namespace engine
