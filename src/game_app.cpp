#include "game_app.h"

#include <algorithm>

#include "flow/level_manager.h"
#include "flow/match_autoplay.h"
#include "game_types.h"
#include "match/level_controller.h"
#include "match/match_tally.h"
#include "match/player_controller.h"
#include "persistence/game_manager.h"
#include "persistence/level_progress.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

engine::App::Options GameAppOptions() {
    engine::App::Options options;
    options.registerTypes = RegisterGameTypes;
    options.beforeFirstScene = [](engine::AppContext& app) {
        // --level N is the level this run plays; it never enters the save store, so the save
        // file changes only when the game saves its progress.
        LevelProgress::SetRunStartLevel(app.settings.level);
        MatchTally::Current() = {};  // A run's end line counts the deaths of this run only.
    };
    options.beforeReload = [](engine::AppContext& app) {
        // The level on screen is played again from the edited files; like --level, it is a
        // setting of the run and never stored. Throwing waits for the tap to play, as after the
        // end screen's buttons.
        if (const LevelManager* manager = app.world.FindObjectOfType<LevelManager>())
            LevelProgress::SetRunStartLevel(manager->startLevel);
        GameManager::Instance().CanThrowBall = false;
    };
    options.makeAutoplay = [](engine::AppContext& app) {
        MatchAutoplay::Config config;
        config.levels = std::max(app.settings.levels, 1);
        config.skill = app.settings.skill;
        // The bot draws from a source of its own, so its aim errors leave the game's random
        // draws as they are; the run's seed (given or drawn from the clock) seeds it.
        config.seed = engine::Random::seed();
        return std::make_unique<MatchAutoplay>(config);
    };
    options.describeEnd = [] {
        // The level on show, both crowds as they stand, whether the match has ended and the
        // members that died over the whole run.
        const LevelController* level = LevelController::Instance.get();
        auto crowd = [](const engine::Ref<PlayerController>& leader) {
            return std::to_string(leader ? leader->AllCollegues.size() : 0);
        };
        const MatchTally& tally = MatchTally::Current();
        return "level=" + std::to_string(LevelProgress::LevelToPlay()) +
               " player=" + (level ? crowd(level->PlayerController) : "0") +
               " opponent=" + (level ? crowd(level->AIController) : "0") +
               " ended=" + (level && level->IsGameEnd ? "yes" : "no") +
               " deaths_player=" + std::to_string(tally.playerDeaths) +
               " deaths_opponent=" + std::to_string(tally.opponentDeaths);
    };
    return options;
}
