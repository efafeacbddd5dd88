// The laneclash command: plays the game, or validates data (`laneclash validate`).
#include "flow/match_autoplay.h"
#include "game_types.h"
#include "persistence/save_keys.h"
#include "persistence/save_load.h"
#include "platform/app/app.h"

int main(int argc, char** argv) {
    engine::App::Options options;
    options.registerTypes = RegisterGameTypes;
    options.beforeFirstScene = [](engine::AppContext& app) {
        // --level N: this run starts at level N (in memory; the save file changes only when the
        // game saves its progress).
        if (app.settings.level) SaveLoad::Save(SaveKeys::_level.Key, *app.settings.level);
    };
    options.makeAutoplay = [](engine::AppContext&) { return std::make_unique<MatchAutoplay>(); };
    return engine::App(std::move(options)).run(argc, argv);
}
