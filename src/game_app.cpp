#include "game_app.h"

#include "flow/match_autoplay.h"
#include "game_types.h"
#include "persistence/level_progress.h"

engine::App::Options GameAppOptions() {
    engine::App::Options options;
    options.registerTypes = RegisterGameTypes;
    options.beforeFirstScene = [](engine::AppContext& app) {
        // --level N is the level this run plays; it never enters the save store, so the save
        // file changes only when the game saves its progress.
        LevelProgress::SetRunStartLevel(app.settings.level);
    };
    options.makeAutoplay = [](engine::AppContext&) { return std::make_unique<MatchAutoplay>(); };
    return options;
}
