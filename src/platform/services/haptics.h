#pragma once
// Haptic feedback: a few named patterns, a mute flag the player controls, and a record of every
// request so tests (and the headless run) can see what the game asked for.
//
// Game code reaches the installed implementation through `engine::Services::haptics()`. The base
// class is complete on its own and is the headless stand-in: it applies the mute rule and keeps
// the record, but has no device. The device implementation (rumble through SDL where a game
// controller or haptic device exists) only adds the output.
//
// Mute rule: the flag lives in the preference store under the integer key "mute_vibration".
// SetMuted writes 1 (muted) or 0; the flag reads as muted only when the stored integer is 1, so an
// absent key means "not muted". A muted request is still recorded, with played = false.

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

enum class HapticPattern {
    Success,  // a firm, medium-length pulse (a level completed)
    Failure,  // a heavy, long pulse (a level failed)
    Pop,      // a short, light pop (crowd events on the player's side)
};

std::string_view HapticPatternName(HapticPattern pattern);

struct HapticRequest {
    HapticPattern pattern;
    bool played;  // false when the request came while muted
    bool operator==(const HapticRequest&) const = default;
};

class Haptics {
public:
    // The preference key that holds the mute flag.
    static constexpr std::string_view kMuteKey = "mute_vibration";

    Haptics();
    virtual ~Haptics() = default;
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    // Opens the output device if there is one. Safe to call more than once.
    virtual void Initialize() { initialized_ = true; }
    bool initialized() const { return initialized_; }

    void Success() { Play(HapticPattern::Success); }
    void Failure() { Play(HapticPattern::Failure); }
    void Pop() { Play(HapticPattern::Pop); }
    // Records the request and, unless muted, sends it to the device.
    void Play(HapticPattern pattern);

    // Reads / writes "mute_vibration" in the preference store.
    bool IsMuted() const;
    void SetMuted(bool muted);

    // Requests in the order they came. Holds the most recent kMaxRecorded; when full, the oldest
    // half is dropped (no allocation after construction). totalRequests() counts them all.
    const std::vector<HapticRequest>& requests() const { return requests_; }
    size_t totalRequests() const { return total_; }
    void ClearRequests();
    static constexpr size_t kMaxRecorded = 1024;

protected:
    // Device output for one pattern; the stand-in does nothing.
    virtual void output(HapticPattern) {}

private:
    std::vector<HapticRequest> requests_;
    size_t total_ = 0;
    bool initialized_ = false;
};

}  // namespace engine
