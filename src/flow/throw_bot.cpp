#include "flow/throw_bot.h"

#include <algorithm>

#include "platform/input/input.h"

ThrowBot::ThrowBot(float skill, uint64_t seed) : skill_(std::clamp(skill, 0.f, 1.f)), random_(seed) {}

void ThrowBot::beforeFrame(uint64_t frame, engine::ScriptedInput& pointer) {
    if (skill_ <= 0.f || !pointer.idle()) return;
    if (nextFrame_ == 0) nextFrame_ = frame + kPeriodFrames;
    if (frame < nextFrame_) return;
    nextFrame_ = frame + kPeriodFrames;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const float side = throws_ % 2 == 0 ? 1.f : -1.f;
    const glm::vec2 start(w * 0.5f, h * 0.25f);
    const glm::vec2 end(w * (0.5f + 0.15f * side), h * 0.45f);
    pointer.press(start).nextFrame();
    for (int i = 1; i <= kDragFrames; ++i)
        pointer.moveTo(start + (end - start) * (static_cast<float>(i) / kDragFrames)).nextFrame();
    pointer.release();
    ++throws_;
}

void ThrowBot::stop(engine::ScriptedInput&) {
    nextFrame_ = 0;
}
