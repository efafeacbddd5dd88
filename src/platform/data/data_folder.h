#pragma once
// The player's data folder: save file, preference store, analytics log. Each world has its own
// (the calls below reach the world running on the calling thread). Chosen once at start-up:
// the `--data-dir` option (the app calls Set), else the environment variable
// LANECLASH_DATA_DIR, else SDL's per-user folder for "Laneclash". The folder is created when
// first asked for, and the temporary files that interrupted writes left there are removed then.
//
// When the player's progress cannot be kept (the folder cannot be created, a file in it cannot be
// written, or a save the game must leave alone cannot be read), the stores report it here. The
// first report of a run is the one the player is told about: it is logged as an error and held
// as the notice the app shows on screen.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataFolder {
public:
    // Uses `folder` from now on (the `--data-dir` option; tests use temporary folders).
    static void Set(std::filesystem::path folder);
    // Forgets a folder set before, so the next Path() resolves it again.
    static void Reset();
    // The folder, resolved and created on first use.
    static const std::filesystem::path& Path();
    // Changes whenever the folder changes, so holders of files in it can reopen them.
    static uint32_t generation();

    // Progress cannot be kept, because of `reason` ("the save file ... cannot be written: ...").
    static void ReportUnsaved(const std::string& reason);
    // True once anything was reported since the folder was set.
    static bool progressUnsaved();
    // The text to show the player under "Progress cannot be saved", once: the first report's
    // reason and what it means, and nothing on later calls.
    static std::optional<std::string> TakeNotice();
};

}  // namespace engine
