#pragma once
// What one run of the laneclash command was asked to do, read from its command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct RunSettings {
    // The highest level number --level takes; the game holds every level number within 1 to this.
    static constexpr int kMaxLevel = 1'000'000;
    static constexpr float kDefaultSkill = 0.6f;

    bool headless = false;         // No window and no sound device: stand-ins.
    int frames = -1;               // Frames to run, then exit 0; -1 runs until closed.
    float fixedDt = 0.f;           // Seconds per frame; 0 measures the wall clock.
    std::optional<uint64_t> seed;  // Random seed; none seeds from the clock.
    std::optional<int> level;      // Level to start at (the game applies it).
    std::string dataDir;           // The player's data folder; empty for the default.
    std::string assetDir;          // The asset folder; empty for the default.
    std::string sceneFile;         // Scene file to load instead of the build's first scene.
    std::string screenshot;        // PNG written after start-up or after `frames` (window).
    bool autoplay = false;         // A bot plays through the input path.
    int levels = 0;                // Levels the bot plays in a row (--levels); 0: one, unasked.
    float skill = kDefaultSkill;   // The bot's skill, 0 (never throws) to 1 (aims as well as it can).
    bool watch = false;            // Reload the scene when a file under the asset folder changes.
    bool logUi = false;            // Log every button click and text entry change.
    bool gles = false;             // Window: an OpenGL ES 3.0 context instead of OpenGL 3.3 core.
    int width = 540;               // Window (or headless screen) size in pixels.
    int height = 960;
    int maxFps = 60;  // Frame cap; 0 = none. Headless runs with --fixed-dt are not capped.
    int stress = 0;   // Members a crowd of the crowd-fight workload to run instead of the game; 0 = none.
    // Reliability runs: write a replay file; play one back; a random player for N frames.
    std::string recordFile;
    std::string replayFile;
    int monkeyFrames = 0;
    bool reportMemory = false;  // Print the resident memory at each scene load and at the end.

    bool validate = false;  // `laneclash validate [files...]`
    std::vector<std::string> validateFiles;
};

// Outcome of reading the command line: run with the settings, or exit at once with `exitCode`
// (help was printed, or an error with the usage).
struct CommandLine {
    bool run = false;
    int exitCode = 0;
    RunSettings settings;
};

// Reads the command line. Help and errors are printed to the console.
CommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace engine
