#include "game_app.h"

#include "flow/match_autoplay.h"
#include "game_types.h"
#include "match/level_controller.h"
#include "match/match_tally.h"
#include "match/player_controller.h"
#include "persistence/level_progress.h"

engine::App::Options GameAppOptions() {
    engine::App::Options options;
    options.registerTypes = RegisterGameTypes;
    options.beforeFirstScene = [](engine::AppContext& app) {
        // --level N is the level this run plays; it never enters the save store, so the save
        // file changes only when the game saves its progress.
        LevelProgress::SetRunStartLevel(app.settings.level);
        MatchTally::Current() = {};  // A run's end line counts the deaths of this run only.
    };
    options.makeAutoplay = [](engine::AppContext&) { return std::make_unique<MatchAutoplay>(); };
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
