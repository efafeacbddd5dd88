#pragma once
// The game's `--autoplay` bot: swipes like the engine's SwipeAutoplay (its first press lands on
// the tap-to-play control, later ones throw) until the match has ended; while a tutorial pauses
// the crowds it drags the way the tutorial's hand (GestureDemo) shows instead. It lets the end screen
// show, then finishes and reports the level's result as analytics heard it ("level-complete-2")
// and what is left of both crowds.

#include <ostream>
#include <string>

#include "platform/app/autoplay.h"

class MatchAutoplay final : public engine::AutoplayDriver {
public:
    void beforeFrame(uint64_t frame, engine::ScriptedInput& pointer) override;
    bool finished() const override { return finished_; }
    void report(std::ostream& out) const override;

    // Game time the run goes on after the match has ended, so the end screen has shown (s).
    static constexpr double kEndScreenSeconds = 3.0;

private:
    static constexpr uint64_t kDemoPeriodFrames = 90;
    static constexpr int kDemoDragFrames = 12;
    void followDemo(uint64_t frame, engine::ScriptedInput& pointer);

    engine::SwipeAutoplay swipes_;
    bool inDemo_ = false;
    uint64_t nextDemoFrame_ = 0;
    int demoDrags_ = 0;
    bool ended_ = false;
    bool finished_ = false;
    double endedAt_ = 0.0;
    std::string result_ = "the match did not end";
};
