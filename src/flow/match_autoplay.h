#pragma once
// The game's `--autoplay` bot. It plays levels as a player would, through the pointer only: it
// taps to play, throws while the crowds run (ThrowBot), follows the tutorial's hand
// (GestureDemo) while a tutorial pauses the crowds, lets the end screen show and, while levels
// remain, presses the end screen's button, which reloads the scene. For each level it keeps a
// LevelLine (level number, result, both crowds at the finish line, match length, throws and hits
// of both sides) and the level's result as analytics heard it ("level-complete-2").
//
// At skill 0 the bot never throws, so a tutorial would wait for it for ever: it skips the
// tutorial level instead (its line says "skipped"), entering the next level number on the
// settings screen when more levels are to follow.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "flow/level_line.h"
#include "flow/throw_bot.h"
#include "platform/app/autoplay.h"
#include "platform/core/object.h"

class LevelController;

class MatchAutoplay final : public engine::AutoplayDriver {
public:
    struct Config {
        int levels = 1;      // levels to play in a row
        float skill = 0.6f;  // see ThrowBot
        uint64_t seed = 0;   // the bot's own random source (aim errors)
    };

    MatchAutoplay() : MatchAutoplay(Config{}) {}
    explicit MatchAutoplay(const Config& config);

    void beforeFrame(uint64_t frame, engine::ScriptedInput& pointer) override;
    bool finished() const override { return finished_; }
    // Per level: "autoplay: level-complete-2 (player's crowd N, opponent's crowd M)" and its
    // LevelLine; then the tutorial drags and the throws.
    void report(std::ostream& out) const override;

    const std::vector<LevelLine>& lines() const { return lines_; }

    // Game time the bot waits after the match has ended, so the end screen has shown (s).
    static constexpr double kEndScreenSeconds = 3.0;

private:
    enum class Phase { Loading, Menu, Playing, Ended, Skipping };

    static constexpr uint64_t kMenuFrames = 60;  // a look at the menu before the tap
    static constexpr uint64_t kDemoPeriodFrames = 90;
    static constexpr int kDemoDragFrames = 12;
    static constexpr uint64_t kSettingsStepFrames = 20;

    void onNewScene(uint64_t frame);
    void onMenu(uint64_t frame, engine::ScriptedInput& pointer);
    void onPlaying(uint64_t frame, engine::ScriptedInput& pointer, const LevelController& level);
    void onEnded(engine::ScriptedInput& pointer);
    void onSkipping(uint64_t frame, engine::ScriptedInput& pointer);
    void followDemo(uint64_t frame, engine::ScriptedInput& pointer);
    void endLevel(LevelLine::Result result, std::string summary);

    Config config_;
    ThrowBot thrower_;
    Phase phase_ = Phase::Loading;
    engine::ObjectId match_;  // the level controller of the scene being played
    uint64_t phaseFrame_ = 0;
    int menuTaps_ = 0;
    double startedAt_ = 0.0;
    double endedAt_ = 0.0;
    bool crossed_ = false;
    LevelLine current_;
    int skipStep_ = 0;

    bool inDemo_ = false;
    uint64_t nextDemoFrame_ = 0;
    int demoDrags_ = 0;

    bool finished_ = false;
    std::vector<LevelLine> lines_;
    std::vector<std::string> summaries_;
};
