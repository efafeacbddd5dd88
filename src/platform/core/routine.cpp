#include "platform/core/routine.h"

#include <exception>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends; the rest of the frame goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

void Routine::resume() const {
    if (done()) return;
    handle_.promise().wait = RoutineWait::None;
    handle_.resume();
}

namespace detail {

void setWait(Routine::promise_type& p, RoutineWait wait, double amount) {
    p.wait = wait;
    switch (wait) {
        case RoutineWait::Seconds:
            p.until = Time::time() + amount;
            p.untilFrame = Time::frameCount() + 1;
            break;
        case RoutineWait::SecondsRealtime:
            p.until = Time::unscaledTime() + amount;
            p.untilFrame = Time::frameCount() + 1;
            break;
        case RoutineWait::NextFrame:
        case RoutineWait::Frames:
            p.untilFrame = Time::frameCount() + static_cast<uint64_t>(amount);
            break;
        case RoutineWait::Fixed:
        case RoutineWait::None:
            break;
    }
}

}  // namespace detail
}  // namespace engine
