#pragma once
// Analytics: progression events (a level started, completed or failed, each with an event id such
// as "level-start-3"), fire-and-forget for the game.
//
// Every event is logged at information level, kept in memory (for tests), and, once a log file is
// set, appended to it as one JSON line:
//   {"seq":0,"event":"start","id":"level-start-3","time":1.25}
// `seq` counts the lines already in the file, so it keeps rising across runs; `time` is game
// time (engine::Time::time(), seconds), never the wall clock, so two seeded runs into fresh data
// folders write the same file. The file opens on Initialize or on the first event, whichever comes first.
// Each line goes to the file in one append-mode write, so lines never interleave; a line torn by a crash is
// closed off before the next one is written, so every other line stays whole.
//
// Game code reaches the installed implementation through `engine::Services::analytics()`.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

// "start", "complete", "fail": the value of "event" in the log.
std::string_view ProgressionStatusName(ProgressionStatus status);

struct ProgressionEvent {
    ProgressionStatus status;
    std::string id;
    bool operator==(const ProgressionEvent&) const = default;
};

class Analytics {
public:
    // File name of the event log inside the data folder.
    static constexpr std::string_view kLogFileName = "analytics.jsonl";

    // Keeps events in memory only (the stand-in used when nothing is installed).
    Analytics() = default;
    // Appends to `logFile` (created when missing).
    explicit Analytics(std::filesystem::path logFile);
    // Appends to kLogFileName in the player's data folder (DataFolder), following it when the
    // folder changes. This is what the app installs.
    static std::unique_ptr<Analytics> InDataFolder();
    virtual ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // Opens the log file. Safe to call more than once.
    virtual void Initialize();
    bool initialized() const { return initialized_; }

    void NewProgressionEvent(ProgressionStatus status, std::string_view id);

    // Events sent in this run, in order.
    const std::vector<ProgressionEvent>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    // The log file (resolved when it opens), empty when events stay in memory.
    const std::filesystem::path& logFile() const { return logFile_; }

private:
    bool openLog();
    void writeLine(const ProgressionEvent& event);
    void closeLog();

    std::filesystem::path logFile_;
    bool followDataFolder_ = false;
    uint32_t folderGeneration_ = 0;
    int fd_ = -1;
    size_t nextSeq_ = 0;
    bool initialized_ = false;
    bool openFailed_ = false;
    std::vector<ProgressionEvent> events_;
    std::string line_;  // reused for each line
};

}  // namespace engine
