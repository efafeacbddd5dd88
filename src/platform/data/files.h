#pragma once
// Whole-file text reading and writing. Every file the game writes in its data folder goes
// through WriteFileAtomic: the text goes to a temporary file in the same folder, which is
// flushed to disk and then renamed over the target, so a crash or power loss leaves either the
// old file or the new one, never a torn mix.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// What reading a whole file found: its text, or that nothing is there, or why a file that is
// there could not be read (permission denied, an I/O error, a folder in its place). Stores tell
// "no file yet" from "a file they must not replace" by it.
struct ReadResult {
    std::optional<std::string> text;
    bool missing = false;  // Nothing at the path (or a folder on the way is missing).
    std::string error;     // Why an existing file could not be read; empty otherwise.
};
ReadResult TryReadFile(const std::filesystem::path& path);
// Replaces the file with `text` atomically; false (and an error in the log) on failure, in which
// case the old file is untouched.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view text);
bool Exists(const std::filesystem::path& path);

// For crash and full-disk tests: from now on every write of WriteFileAtomic fails with `error`
// (ENOSPC: the disk is full), as if the file system refused it; 0 ends it.
void SimulateWriteFailure(int error);
// Removes the file; true when it is gone afterwards (also when it never existed).
bool Delete(const std::filesystem::path& path);

// Removes the temporary files that interrupted atomic writes left in `folder`: those whose
// writer (the process id in their name) is no longer running. Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

}  // namespace engine::files
