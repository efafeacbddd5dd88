#pragma once
// Timed routines as C++20 coroutines.
//
// A routine is a coroutine returning `Routine`; it waits with `co_await`:
//   co_await NextFrame{};                 // resume in the next frame's routine phase
//   co_await WaitForSeconds{1.5f};        // seconds of game (scaled) time
//   co_await WaitForSecondsRealtime{1.f}; // seconds of unscaled time
//   co_await WaitForFixedUpdate{};        // after the next physics step
//   co_await WaitFrames{3};               // three frames later
// A `Routine` value is a shared handle on one coroutine frame: copies name the same routine, and
// the frame is freed when the last copy goes. Routines are started and owned by a Script (see
// component.h); the world resumes them at the frame boundaries its frame order names. Their
// frames come from a pool that keeps the storage of finished routines (routine_frames.h), so
// starting a routine in a frame allocates nothing.

#include <coroutine>
#include <cstddef>
#include <cstdint>

#include "platform/core/routine_frames.h"

namespace engine {

class World;

enum class RoutineWait : uint8_t { None, NextFrame, Fixed, Seconds, SecondsRealtime, Frames };

class Routine {
public:
    struct promise_type {
        int refs = 0;
        bool scheduled = false;
        RoutineWait wait = RoutineWait::None;
        double until = 0.0;       // For seconds waits: the time at which it may resume.
        uint64_t untilFrame = 0;  // For frame waits: the first frame in which it may resume.

        static void* operator new(std::size_t size) { return routine_frames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            routine_frames::Release(frame, size);
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) { retain(); }
    Routine(const Routine& other) : handle_(other.handle_) { retain(); }
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~Routine() { release(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    bool operator==(const Routine& other) const { return handle_ == other.handle_; }
    promise_type& promise() const { return handle_.promise(); }
    // Runs the routine to its next suspension point, clearing whatever it waited for.
    void resume() const;

private:
    void retain() {
        if (handle_) ++handle_.promise().refs;
    }
    void release() {
        if (handle_ && --handle_.promise().refs == 0) handle_.destroy();
        handle_ = nullptr;
    }
    Handle handle_;
};

namespace detail {
// Fills in the wait of the suspending routine; reads the world's clock.
void setWait(Routine::promise_type& p, RoutineWait wait, double amount);
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::setWait(h.promise(), RoutineWait::NextFrame, 1); }
    void await_resume() const noexcept {}
};

struct WaitFrames {
    int frames = 1;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::setWait(h.promise(), RoutineWait::Frames, frames < 1 ? 1 : frames);
    }
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds = 0.f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::setWait(h.promise(), RoutineWait::Seconds, seconds);
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds = 0.f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::setWait(h.promise(), RoutineWait::SecondsRealtime, seconds);
    }
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::setWait(h.promise(), RoutineWait::Fixed, 0); }
    void await_resume() const noexcept {}
};

}  // namespace engine
