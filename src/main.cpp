// The laneclash command: plays the game, or validates data (`laneclash validate`).
#include "game_types.h"
#include "platform/app/app.h"

int main(int argc, char** argv) {
    engine::App::Options options;
    options.registerTypes = RegisterGameTypes;
    engine::App app(std::move(options));
    return app.run(argc, argv);
}
