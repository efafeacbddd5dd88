#pragma once
// The replay file: everything a run needs to play again exactly. The random seed, the level and
// scene it was started with, the data folder's files as the run found them (save file,
// preferences), and for every frame its length and the input events it applied (with the screen
// size where it changed); at its end the frame count and what the run ended with, so a replay
// can tell whether it reached the identical end.
//
// The file is one JSON document ("replay" is the format's version):
//
//   {"replay": 1, "seed": 42, "level": 3, "screen": [540, 960],
//    "files": {"SaveData.json": "7b22...", ...},
//    "frames": [[0.0166667], [0.0166667, ["press", 0, 270, 240]], [0.0166667, ["screen", 540, 900]], ...],
//    "end": {"frames": 2, "summary": "..."}}
//
// Events: ["press" | "move" | "release" | "cancel", pointer id, x, y], ["text", hex bytes],
// ["key", "enter" | "backspace" | "escape"], ["screen", width, height]. File contents and typed
// text are hexadecimal bytes, so any bytes (also text that is not UTF-8) survive exactly.
//
// A replay file is input like any other: reading refuses anything malformed, out of range or cut
// short with one message saying what and where, and never trusts a file name to leave the data
// folder it is written into.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/input_event.h"

namespace engine {

struct Replay {
    static constexpr int kVersion = 1;
    // Bounds a file must keep: enough for any real run, small enough that no file can make the
    // reader take the machine's memory.
    static constexpr size_t kMaxFrames = 10'000'000;
    static constexpr size_t kMaxEventsPerFrame = 4096;
    static constexpr size_t kMaxFiles = 16;
    static constexpr size_t kMaxFileBytes = 4u << 20;
    static constexpr int kMaxPointerId = 63;
    static constexpr int kMaxScreenSide = 16384;
    static constexpr int kMaxLevel = 1'000'000;

    // One frame's input: its length (s), the screen size it saw and its events.
    struct Frame {
        float deltaTime = 0.f;
        int screenWidth = 0;
        int screenHeight = 0;
        uint32_t firstEvent = 0;  // Into `events`.
        uint32_t eventCount = 0;
    };

    uint64_t seed = 0;
    std::optional<int> level;
    std::string scene;  // The --scene file the run loaded; empty for the build's first scene.
    std::vector<std::pair<std::string, std::string>> files;  // Data folder file name, contents.
    std::vector<Frame> frames;
    std::vector<InputEvent> events;
    std::string endSummary;  // What the run ended with (the app's end line).
};

// The file's text.
std::string WriteReplay(const Replay& replay);
// Reads a replay file's text; nullopt with `problem` set (what is wrong and where, e.g.
// "frame 12, event 2: pointer id 900 is out of range 0 to 63") when it is not a whole,
// well-formed replay.
std::optional<Replay> ReadReplay(std::string_view text, std::string& problem);
// True for a name a replay may give a data folder file: a plain file name, no folder parts.
bool IsPlainFileName(std::string_view name);

}  // namespace engine
