#pragma once
// The game clock. Only the frame loop writes it (and reads the wall clock); everything else reads
// game time from here, so a run with a fixed frame time repeats exactly.

#include <cstdint>

namespace engine {

// The state of one clock. Each world owns one; the frame loop is its only writer.
struct Clock {
    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.f;
    double time = 0.0;
    double unscaledTime = 0.0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

// The clock of the world running on the calling thread (see World::current()); with no world
// running, the thread's own idle clock.
class Time {
public:
    // Scaled seconds of the current frame (capped, times timeScale). Inside FixedUpdate and
    // physics callbacks this reads the fixed step: each step stands for that much game time,
    // whatever the time scale (a lower scale makes steps rarer, not shorter).
    static float deltaTime() {
        const Clock& c = clock();
        return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
    }
    static float unscaledDeltaTime() { return clock().unscaledDeltaTime; }
    // Scaled length of one physics step (s). Default 0.02.
    static float fixedDeltaTime() { return clock().fixedDeltaTime; }
    static void setFixedDeltaTime(float seconds) { clock().fixedDeltaTime = seconds > 0 ? seconds : 0.02f; }
    static float timeScale() { return clock().timeScale; }
    static void setTimeScale(float scale) { clock().timeScale = scale < 0 ? 0 : scale; }
    // Scaled seconds since the world started, at the start of this frame.
    static double time() { return clock().time; }
    static double unscaledTime() { return clock().unscaledTime; }
    static uint64_t frameCount() { return clock().frameCount; }
    static bool inFixedStep() { return clock().inFixedStep; }
    // Longest frame the loop accepts (s); longer frames are cut to this.
    static constexpr float kMaxDeltaTime = 1.f / 3.f;

    static Clock& clock() {
        Clock* running = running_;
        return running != nullptr ? *running : idleClock();
    }

private:
    friend class World;
    static Clock& idleClock();
    // The clock of the world current on this thread (set by World); a plain pointer, so reading
    // the time costs one thread-local load.
    static constinit thread_local Clock* running_;
};

}  // namespace engine
