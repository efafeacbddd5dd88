#pragma once
// The one wall clock of the game. Only the frame loop reads it: it measures each frame's length
// (or hands out the fixed frame time of a reproducible run) and holds frames to the frame cap.

#include <cstdint>

namespace engine {

class FrameClock {
public:
    // `fixedDt` > 0: every frame lasts exactly that (s). `maxFps` > 0: frames are held to at
    // least 1 / maxFps of wall time by sleeping; 0 runs as fast as it can.
    FrameClock(float fixedDt, int maxFps);

    // The length of the frame about to run (s): the fixed frame time, or the wall time since the
    // previous call (1/60 s for the first frame).
    float nextFrame();
    // Sleeps until the frame that began at the last nextFrame() has lasted the cap.
    void holdToCap();

private:
    double seconds() const;

    float fixedDt_;
    double minFrame_;
    uint64_t frequency_;
    double frameStart_ = -1.0;
};

}  // namespace engine
