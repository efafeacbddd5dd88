#include "game_app.h"

#include <algorithm>

#include "flow/match_autoplay.h"
#include "game_types.h"
#include "persistence/level_progress.h"
#include "platform/core/random.h"

engine::App::Options GameAppOptions() {
    engine::App::Options options;
    options.registerTypes = RegisterGameTypes;
    options.beforeFirstScene = [](engine::AppContext& app) {
        // --level N is the level this run plays; it never enters the save store, so the save
        // file changes only when the game saves its progress.
        LevelProgress::SetRunStartLevel(app.settings.level);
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
    return options;
}
