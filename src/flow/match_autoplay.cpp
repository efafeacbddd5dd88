#include "flow/match_autoplay.h"

#include "match/level_controller.h"
#include "match/player_controller.h"
#include "platform/core/time.h"
#include "platform/services/services.h"

namespace {

size_t CrowdSize(const engine::Ref<PlayerController>& leader) {
    return leader ? leader->AllCollegues.size() : 0;
}

}  // namespace

void MatchAutoplay::beforeFrame(uint64_t frame, engine::ScriptedInput& pointer) {
    if (ended_) {
        finished_ = engine::Time::time() - endedAt_ >= kEndScreenSeconds;
        return;
    }
    const LevelController* level = LevelController::Instance.get();
    if (level == nullptr || !level->IsGameEnd) {
        swipes_.beforeFrame(frame, pointer);
        return;
    }
    ended_ = true;
    endedAt_ = engine::Time::time();
    // The first end decides the match, and its reaction reports it to analytics; the crowds'
    // sizes alone cannot tell when the last members of both died in one contact.
    const auto& events = engine::Services::analytics().events();
    result_ = events.empty() ? std::string("the match ended") : events.back().id;
    result_ += " (player's crowd " + std::to_string(CrowdSize(level->PlayerController)) +
               ", opponent's crowd " + std::to_string(CrowdSize(level->AIController)) + ")";
}

void MatchAutoplay::report(std::ostream& out) const {
    out << "autoplay: " << result_ << "\n";
    swipes_.report(out);
}
