#pragma once
// The `--autoplay` hook: a bot that plays through the real input path. Before every frame the app
// asks the driver for pointer actions, which it queues on a scripted input source (press, drag,
// release: see platform/input/scripted_input.h), so the game sees them exactly as it sees a
// finger. When the run ends the app prints the driver's report.
//
// The game installs its own driver (App::Options::makeAutoplay); without one the app uses
// `SwipeAutoplay`, which drags up from the lower half of the screen on a fixed rhythm.

#include <cstdint>
#include <ostream>

#include "platform/input/scripted_input.h"

namespace engine {

class AutoplayDriver {
public:
    virtual ~AutoplayDriver() = default;
    // Before frame `frame` (0 for the first): queue the pointer actions of the coming frames.
    virtual void beforeFrame(uint64_t frame, ScriptedInput& pointer) = 0;
    // True when the bot is done and the run may end before --frames.
    virtual bool finished() const { return false; }
    // What happened, printed when the run ends.
    virtual void report(std::ostream& out) const = 0;
};

// Presses at the lower middle of the screen, drags up and a little sideways over a few frames,
// releases, waits, and repeats, alternating sides.
class SwipeAutoplay final : public AutoplayDriver {
public:
    static constexpr int kPeriodFrames = 90;
    static constexpr int kDragFrames = 12;

    void beforeFrame(uint64_t frame, ScriptedInput& pointer) override;
    void report(std::ostream& out) const override;
    int swipes() const { return swipes_; }

private:
    int swipes_ = 0;
};

}  // namespace engine
