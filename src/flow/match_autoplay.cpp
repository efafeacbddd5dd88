#include "flow/match_autoplay.h"

#include "match/level_controller.h"
#include "match/player_controller.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/services/services.h"
#include "presentation/gesture_demo.h"

namespace {

size_t CrowdSize(const engine::Ref<PlayerController>& leader) {
    return leader ? leader->AllCollegues.size() : 0;
}

}  // namespace

void MatchAutoplay::beforeFrame(uint64_t frame, engine::ScriptedInput& pointer) {
    if (ended_) {
        finished_ = engine::Time::time() - endedAt_ >= kEndScreenSeconds;
        return;
    }
    const LevelController* level = LevelController::Instance.get();
    if (level != nullptr && level->IsGamePauseInDemo) {
        followDemo(frame, pointer);
        return;
    }
    inDemo_ = false;
    if (level == nullptr || !level->IsGameEnd) {
        swipes_.beforeFrame(frame, pointer);
        return;
    }
    ended_ = true;
    endedAt_ = engine::Time::time();
    // The first end decides the match, and its reaction reports it to analytics; the crowds'
    // sizes alone cannot tell when the last members of both died in one contact.
    const auto& events = engine::Services::analytics().events();
    result_ = events.empty() ? std::string("the match ended") : events.back().id;
    result_ += " (player's crowd " + std::to_string(CrowdSize(level->PlayerController)) +
               ", opponent's crowd " + std::to_string(CrowdSize(level->AIController)) + ")";
}

void MatchAutoplay::followDemo(uint64_t frame, engine::ScriptedInput& pointer) {
    // A player reads the panel and watches the hand before trying.
    if (!inDemo_) {
        inDemo_ = true;
        nextDemoFrame_ = frame + kDemoPeriodFrames;
    }
    if (!pointer.idle() || frame < nextDemoFrame_) return;
    const GestureDemo* demo = engine::World::current().FindObjectOfType<GestureDemo>();
    if (demo == nullptr) return;
    nextDemoFrame_ = frame + kDemoPeriodFrames;
    const glm::vec2 screen(static_cast<float>(engine::Screen::width()),
                           static_cast<float>(engine::Screen::height()));
    const glm::vec2 start = demo->From * screen, end = demo->To * screen;
    pointer.press(start).nextFrame();
    for (int i = 1; i <= kDemoDragFrames; ++i)
        pointer.moveTo(start + (end - start) * (static_cast<float>(i) / kDemoDragFrames)).nextFrame();
    pointer.release();
    ++demoDrags_;
}

void MatchAutoplay::report(std::ostream& out) const {
    out << "autoplay: " << result_ << "\n";
    if (demoDrags_ > 0) out << "autoplay: " << demoDrags_ << " drags as the tutorial's hand shows\n";
    swipes_.report(out);
}
