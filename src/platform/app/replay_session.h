#pragma once
// Recording and playing back a run (`--record FILE`, `--replay FILE`; the file's format is in
// platform/input/replay_file.h).
//
// Recording keeps the seed, the level and scene the run started with and the data folder's files
// as the run found them, then each frame's length and the input it applied; when the run ends it
// writes the file with the line the run ended on. Playing back reads the file (refusing a broken
// one with a message naming it), seeds a temporary data folder from it (never the player's), and
// then hands each frame the recorded length and input in place of the clock's and the window's,
// for the recorded number of frames: the same program then reaches the identical end.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/input/input_journal.h"
#include "platform/input/replay_file.h"

namespace engine {

class World;

// The line a recorded, replayed or monkey run ends on: its frame count, a digest of every live
// object (name, activity, world position and rotation, bit for bit) and `describe`'s words on
// the game's state. A replay has reached the identical end when it ends on the recorded line.
std::string EndLine(const World& world, uint64_t frames, const std::function<std::string()>& describe);

// A fresh folder under the system's temporary folder, removed with everything in it when this
// goes (a replay's or a monkey run's data folder).
class TemporaryFolder {
public:
    // `prefix` starts the folder's name. Check `path()`: empty when it could not be made.
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class ReplayRecorder final : public InputJournal {
public:
    ReplayRecorder(std::filesystem::path file, uint64_t seed, std::optional<int> level, std::string scene);

    // Keeps the files of the data folder the run reads (every plain file but the analytics log,
    // which the game only appends to).
    void keepDataFiles(const std::filesystem::path& folder);
    // Before each frame: its length (s).
    void beginFrame(float deltaTime);
    void onFrameInput(std::vector<InputEvent>& events, int& screenWidth, int& screenHeight) override;
    // Writes the file with the run's end line; false (and an error in the log) when it cannot.
    bool finish(const std::string& endSummary);

private:
    std::filesystem::path file_;
    Replay replay_;
};

class ReplayPlayer final : public InputJournal {
public:
    explicit ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}

    // Reads `file`; nullopt with `error` naming the file and what is wrong with it.
    static std::optional<Replay> Load(const std::filesystem::path& file, std::string& error);
    // Writes the recorded data files into `folder`; false with `error` set when one cannot be.
    bool writeDataFiles(const std::filesystem::path& folder, std::string& error) const;

    const Replay& replay() const { return replay_; }
    size_t frameCount() const { return replay_.frames.size(); }
    // The recorded length of frame `frame` (0 for the first).
    float frameTime(uint64_t frame) const { return replay_.frames[frame].deltaTime; }
    void onFrameInput(std::vector<InputEvent>& events, int& screenWidth, int& screenHeight) override;

private:
    Replay replay_;
    size_t next_ = 0;
};

}  // namespace engine
