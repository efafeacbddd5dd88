#include "platform/app/frame_clock.h"

#include <SDL.h>

namespace engine {

FrameClock::FrameClock(float fixedDt, int maxFps)
    : fixedDt_(fixedDt),
      minFrame_(maxFps > 0 ? 1.0 / maxFps : 0.0),
      frequency_(SDL_GetPerformanceFrequency()) {}

double FrameClock::seconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(frequency_);
}

float FrameClock::nextFrame() {
    const double now = seconds();
    const double measured = frameStart_ < 0.0 ? 1.0 / 60.0 : now - frameStart_;
    frameStart_ = now;
    return fixedDt_ > 0.f ? fixedDt_ : static_cast<float>(measured);
}

void FrameClock::holdToCap() {
    if (minFrame_ <= 0.0 || frameStart_ < 0.0) return;
    for (;;) {
        const double left = minFrame_ - (seconds() - frameStart_);
        if (left <= 0.0) return;
        // Sleep most of the rest, then spin briefly: SDL_Delay wakes late by up to a millisecond.
        if (left > 0.002)
            SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
        else
            SDL_Delay(0);
    }
}

}  // namespace engine
