#pragma once
// The game clock. Only the frame loop writes it (and reads the wall clock); everything else reads
// game time from here, so a run with a fixed frame time repeats exactly.

#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled seconds of the current frame (capped, times timeScale). Inside FixedUpdate and
    // physics callbacks this reads the fixed step: each step stands for that much game time,
    // whatever the time scale (a lower scale makes steps rarer, not shorter).
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    // Scaled length of one physics step (s). Default 0.02.
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void setFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds > 0 ? seconds : 0.02f; }
    static float timeScale() { return timeScale_; }
    static void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Scaled seconds since the world started, at the start of this frame.
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static uint64_t frameCount() { return frameCount_; }
    static bool inFixedStep() { return inFixedStep_; }
    // Longest frame the loop accepts (s); longer frames are cut to this.
    static constexpr float kMaxDeltaTime = 1.f / 3.f;

private:
    friend class World;
    static void reset();
    static float deltaTime_;
    static float unscaledDeltaTime_;
    static float fixedDeltaTime_;
    static float timeScale_;
    static double time_;
    static double unscaledTime_;
    static uint64_t frameCount_;
    static bool inFixedStep_;
};

}  // namespace engine
