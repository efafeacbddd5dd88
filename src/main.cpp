// The laneclash command: plays the game, or validates data (`laneclash validate`).
#include "game_app.h"

int main(int argc, char** argv) {
    return engine::App(GameAppOptions()).run(argc, argv);
}
