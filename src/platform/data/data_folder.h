#pragma once
// The player's data folder: save file, preference store, analytics log. Chosen once at start-up:
// the `--data-dir` option (the app calls Set), else the environment variable
// LANECLASH_DATA_DIR, else SDL's per-user folder for "Laneclash". The folder is created when
// first asked for.

#include <cstdint>
#include <filesystem>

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
};

}  // namespace engine
