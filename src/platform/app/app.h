#pragma once
// The app: the laneclash command. It reads the command line, opens the window (or the headless
// stand-ins), makes the world with the engine's systems and the data layer, loads the first
// scene and runs the frame loop; or, for `laneclash validate`, checks data files.
//
// Frame loop. The loop is the only reader of the wall clock: each frame it reads the window's
// events, lets the autoplay bot queue pointer actions, steps the world by the measured frame time
// (or the fixed frame time of --fixed-dt), presents the frame and holds the frame cap (60 frames
// a second by default; vsync where the driver allows). With --frames N it stops after N frames
// and exits 0. With --screenshot, each SIGUSR1 writes the next frame to F-1.png, F-2.png, ... (a
// tool driving the window through X sees each step that way).
//
// The engine never includes game code. The game hands its start-up in as hooks (`Options`):
// main.cpp builds the App with them and returns what run() returns.
//
// Exit codes: 0 success; 1 the game could not start (no window, bad data, a screenshot that
// could not be written), the player's progress could not be saved during the run (the player was
// told on screen), or validation found problems; command-line errors use CLI11's codes.

#include <functional>
#include <memory>
#include <string>

#include "platform/app/autoplay.h"
#include "platform/app/run_settings.h"

namespace engine {

class DataLayer;
class InputSystem;
class UiSystem;
class World;

// What the game's hooks get to work with during a run.
struct AppContext {
    World& world;
    DataLayer& data;
    InputSystem& input;
    UiSystem& ui;
    const RunSettings& settings;
};

class App {
public:
    struct Options {
        std::string title = "Laneclash";
        // Registers the game's component and asset types (after the engine's).
        std::function<void()> registerTypes;
        // After the engine is set up, before the first scene loads (apply --level here).
        std::function<void(AppContext&)> beforeFirstScene;
        // After the first scene has loaded, before the first frame.
        std::function<void(AppContext&)> afterFirstScene;
        // Before --watch reloads the scene from edited files (keep the level being played here).
        std::function<void(AppContext&)> beforeReload;
        // The --autoplay bot; without this hook the app uses SwipeAutoplay.
        std::function<std::unique_ptr<AutoplayDriver>(AppContext&)> makeAutoplay;
        // How the run stands at its end, in words (the match's state), for the end line of a
        // recorded, replayed or monkey run; a replay compares it with the recorded one.
        std::function<std::string()> describeEnd;
    };

    explicit App(Options options) : options_(std::move(options)) {}

    // Reads the command line and runs; returns the process exit code.
    int run(int argc, const char* const* argv);
    int run(const RunSettings& settings);

private:
    int play(const RunSettings& settings);
    int validate(const RunSettings& settings);

    Options options_;
};

}  // namespace engine
