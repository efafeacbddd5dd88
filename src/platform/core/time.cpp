#include "platform/core/time.h"

namespace engine {

constinit thread_local Clock* Time::running_ = nullptr;

Clock& Time::idleClock() {
    static thread_local Clock idle;
    return idle;
}

}  // namespace engine
