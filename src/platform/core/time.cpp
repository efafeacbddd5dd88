#include "platform/core/time.h"

namespace engine {

float Time::deltaTime_ = 0.f;
float Time::unscaledDeltaTime_ = 0.f;
float Time::fixedDeltaTime_ = 0.02f;
float Time::timeScale_ = 1.f;
double Time::time_ = 0.0;
double Time::unscaledTime_ = 0.0;
uint64_t Time::frameCount_ = 0;
bool Time::inFixedStep_ = false;

void Time::reset() {
    deltaTime_ = unscaledDeltaTime_ = 0.f;
    fixedDeltaTime_ = 0.02f;
    timeScale_ = 1.f;
    time_ = unscaledTime_ = 0.0;
    frameCount_ = 0;
    inFixedStep_ = false;
}

}  // namespace engine
