#pragma once
// The bot's throwing arm: while the crowds run it picks a target a player would pick from what
// is on screen and throws at it through the pointer (press, drag, release).
//
// Skill runs from 0 (never throws) to 1 (aims as well as the launcher allows).

#include <cstdint>

#include "platform/input/scripted_input.h"

class ThrowBot {
public:
    ThrowBot(float skill, uint64_t seed);

    // Before a frame of play (the crowds running, throwing open): queue pointer actions.
    void beforeFrame(uint64_t frame, engine::ScriptedInput& pointer);
    // Lets go of an aim that is held (throwing has closed); forgets the targets of the match.
    void stop(engine::ScriptedInput& pointer);

    float skill() const { return skill_; }
    int throws() const { return throws_; }

private:
    static constexpr int kPeriodFrames = 90;
    static constexpr int kDragFrames = 12;

    float skill_;
    uint64_t random_;
    bool held_ = false;
    uint64_t nextFrame_ = 0;
    int throws_ = 0;
};
