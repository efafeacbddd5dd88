/*
 * Turns each haptic request into a record entry and, when the stored mute flag allows, a call to
 * the virtual output. The flag is read from the preferences on every request, so a change applies
 * to the next one.
 */
#include "platform/services/haptics.h"

#include "platform/data/preferences.h"

namespace engine {

std::string_view HapticPatternName(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Success:
            return "Success";
        case HapticPattern::Failure:
            return "Failure";
        case HapticPattern::Pop:
            return "Pop";
    }
    return "Unknown";
}

Haptics::Haptics() {
    requests_.reserve(kMaxRecorded);
}

void Haptics::Play(HapticPattern pattern) {
    const bool played = !IsMuted();
    // At 1024 entries the first 512 are erased, keeping the push within the reserved capacity.
    if (requests_.size() == kMaxRecorded)
        requests_.erase(requests_.begin(), requests_.begin() + kMaxRecorded / 2);
    requests_.push_back({pattern, played});
    ++total_;
    if (played) output(pattern);
}

bool Haptics::IsMuted() const {
    return PlayerPrefs::GetInt(kMuteKey, 0) == 1;
}

void Haptics::SetMuted(bool muted) {
    PlayerPrefs::SetInt(kMuteKey, muted ? 1 : 0);
}

void Haptics::ClearRequests() {
    requests_.clear();
    total_ = 0;
}

}  // namespace engine
