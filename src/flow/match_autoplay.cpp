#include "flow/match_autoplay.h"

#include <algorithm>
#include <string_view>

#include "flow/level_manager.h"
#include "match/level_controller.h"
#include "match/player_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/services/services.h"
#include "platform/ui/rect_transform.h"
#include "presentation/gesture_demo.h"
#include "throwing/throw_tally.h"

namespace {

int CrowdSize(const engine::Ref<PlayerController>& leader) {
    return leader ? static_cast<int>(leader->AllCollegues.size()) : 0;
}

glm::vec2 ScreenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

// The shown interface element of that name (the end screen's button, the settings screen's
// controls): what a player sees and can press. Null while none shows.
engine::RectTransform* ShownElement(std::string_view name) {
    for (engine::GameObject* o : engine::World::current().objects())
        if (o != nullptr && o->name() == name && o->activeInHierarchy())
            if (auto* rect = o->GetComponent<engine::RectTransform>()) return rect;
    return nullptr;
}

bool TapShown(std::string_view name, engine::ScriptedInput& pointer) {
    const engine::RectTransform* element = ShownElement(name);
    if (element == nullptr) return false;
    pointer.tap(element->screenRect().center()).nextFrame();
    return true;
}

}  // namespace

MatchAutoplay::MatchAutoplay(const Config& config) : config_(config), thrower_(config.skill, config.seed) {
    config_.levels = std::max(config_.levels, 1);
}

void MatchAutoplay::beforeFrame(uint64_t frame, engine::ScriptedInput& pointer) {
    if (finished_) return;
    const LevelController* level = LevelController::Instance.get();
    // A reload (the end screen's button, the settings screen) brings a new level controller.
    if (level != nullptr && LevelController::Instance.id() != match_) onNewScene(frame);
    if (level == nullptr) return;
    switch (phase_) {
        case Phase::Loading:
            break;
        case Phase::Menu:
            onMenu(frame, pointer);
            break;
        case Phase::Playing:
            onPlaying(frame, pointer, *level);
            break;
        case Phase::Ended:
            onEnded(pointer);
            break;
        case Phase::Skipping:
            onSkipping(frame, pointer);
            break;
    }
}

void MatchAutoplay::onNewScene(uint64_t frame) {
    match_ = LevelController::Instance.id();
    phase_ = Phase::Menu;
    phaseFrame_ = frame;
    menuTaps_ = 0;
    crossed_ = false;
    inDemo_ = false;
    current_ = LevelLine{};
    // The level number the "Level N" label shows.
    if (const LevelManager* manager = engine::World::current().FindObjectOfType<LevelManager>())
        current_.level = manager->startLevel;
}

void MatchAutoplay::onMenu(uint64_t frame, engine::ScriptedInput& pointer) {
    const LevelController& level = *LevelController::Instance;
    if (level.IsGamePlaying) {
        phase_ = Phase::Playing;
        startedAt_ = engine::Time::time();
        return;
    }
    // A look at the menu, then a tap in the middle of the screen, where its tap-to-play control
    // lies; again a second later should the first have gone astray.
    if (!pointer.idle() || frame < phaseFrame_ + kMenuFrames * static_cast<uint64_t>(menuTaps_ + 1)) return;
    pointer.tap(ScreenSize() * 0.5f).nextFrame();
    ++menuTaps_;
}

void MatchAutoplay::onPlaying(uint64_t frame, engine::ScriptedInput& pointer, const LevelController& level) {
    if (level.IsReachedToEnd && !crossed_) {
        crossed_ = true;
        current_.player = CrowdSize(level.PlayerController);
        current_.opponent = CrowdSize(level.AIController);
    }
    if (level.IsGameEnd) {
        thrower_.stop(pointer);
        // The first end decides the match, and its reaction reports it to analytics; the crowds'
        // sizes alone cannot tell when the last members of both died in one contact.
        const auto& events = engine::Services::analytics().events();
        const std::string ending = events.empty() ? std::string("the match ended") : events.back().id;
        const int player = CrowdSize(level.PlayerController);
        const int opponent = CrowdSize(level.AIController);
        current_.left = std::max(player, opponent);
        endLevel(ending.rfind("level-complete-", 0) == 0 ? LevelLine::Result::Win : LevelLine::Result::Lose,
                 ending + " (player's crowd " + std::to_string(player) + ", opponent's crowd " +
                     std::to_string(opponent) + ")");
        return;
    }
    // A throw being aimed is let go when the tutorial stops the crowds or the finish closes
    // throwing.
    if (level.IsGamePauseInDemo || level.IsReachedToEnd) thrower_.stop(pointer);
    if (level.IsGamePauseInDemo) {
        if (thrower_.skill() > 0.f) {
            followDemo(frame, pointer);
            return;
        }
        // Nothing would ever resume the crowds: the level is skipped.
        current_.player = CrowdSize(level.PlayerController);
        current_.opponent = CrowdSize(level.AIController);
        endLevel(LevelLine::Result::Skipped, "skipped level " + std::to_string(current_.level) +
                                                 ": its tutorial waits for a throw and the bot never throws");
        if (!finished_) {
            phase_ = Phase::Skipping;
            skipStep_ = 0;
            phaseFrame_ = frame;
        }
        return;
    }
    inDemo_ = false;
    if (!level.IsReachedToEnd) thrower_.beforeFrame(frame, pointer);
}

void MatchAutoplay::endLevel(LevelLine::Result result, std::string summary) {
    endedAt_ = engine::Time::time();
    current_.result = result;
    current_.seconds = endedAt_ - startedAt_;
    current_.playerThrows = ThrowTally::Player();
    current_.opponentThrows = ThrowTally::Opponent();
    lines_.push_back(current_);
    summaries_.push_back(std::move(summary));
    phase_ = Phase::Ended;
    if (result == LevelLine::Result::Skipped && static_cast<int>(lines_.size()) >= config_.levels)
        finished_ = true;
}

void MatchAutoplay::onEnded(engine::ScriptedInput& pointer) {
    if (engine::Time::time() - endedAt_ < kEndScreenSeconds || !pointer.idle()) return;
    if (static_cast<int>(lines_.size()) >= config_.levels) {
        finished_ = true;
        return;
    }
    // The end screen's button reloads the scene: the next level after a win, the same after a loss.
    if (TapShown("NextButton", pointer) || TapShown("RetryButton", pointer)) phase_ = Phase::Loading;
}

void MatchAutoplay::onSkipping(uint64_t frame, engine::ScriptedInput& pointer) {
    // The settings screen's level entry: open the screen, type the next level number, close it
    // (closing reloads the scene at that level).
    if (!pointer.idle() || frame < phaseFrame_ + kSettingsStepFrames) return;
    phaseFrame_ = frame;
    switch (skipStep_) {
        case 0:
            if (TapShown("GearButton", pointer)) ++skipStep_;
            break;
        case 1:
            if (TapShown("Entry", pointer)) ++skipStep_;
            break;
        case 2:
            pointer.type(std::to_string(current_.level + 1)).key(engine::Key::Enter).nextFrame();
            ++skipStep_;
            break;
        default:
            if (TapShown("CloseButton", pointer)) phase_ = Phase::Loading;
            break;
    }
}

void MatchAutoplay::followDemo(uint64_t frame, engine::ScriptedInput& pointer) {
    // A player reads the panel and watches the hand before trying.
    if (!inDemo_) {
        inDemo_ = true;
        nextDemoFrame_ = frame + kDemoPeriodFrames;
    }
    if (!pointer.idle() || frame < nextDemoFrame_) return;
    const GestureDemo* demo = engine::World::current().FindObjectOfType<GestureDemo>();
    if (demo == nullptr) return;
    nextDemoFrame_ = frame + kDemoPeriodFrames;
    const glm::vec2 screen = ScreenSize();
    const glm::vec2 start = demo->From * screen, end = demo->To * screen;
    pointer.press(start).nextFrame();
    for (int i = 1; i <= kDemoDragFrames; ++i)
        pointer.moveTo(start + (end - start) * (static_cast<float>(i) / kDemoDragFrames)).nextFrame();
    pointer.release();
    ++demoDrags_;
}

void MatchAutoplay::report(std::ostream& out) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        out << "autoplay: " << summaries_[i] << "\n";
        out << FormatLevelLine(lines_[i]) << "\n";
    }
    if (lines_.empty()) out << "autoplay: the match did not end\n";
    if (demoDrags_ > 0) out << "autoplay: " << demoDrags_ << " drags as the tutorial's hand shows\n";
    out << "autoplay: " << thrower_.throws() << " throws\n";
}
