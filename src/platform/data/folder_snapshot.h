#pragma once
// What a folder holds, file by file: each file's path below the folder with its modification time
// and size, sorted by path. Two snapshots taken a moment apart tell which files were added,
// changed or removed (the asset watch of `laneclash --watch` polls this way: portable, and
// cheap for a folder of a few hundred files). Taking one walks the folder and stats every file,
// so take them on a timer, never every frame. Hidden files (".name") and editor backups
// ("name~") are left out: an editor writing its swap file is not an edit.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct FileStamp {
    std::string path;  // Below the folder, with '/' separators.
    std::filesystem::file_time_type modified;
    uintmax_t size = 0;
    bool operator==(const FileStamp&) const = default;
};

using FolderSnapshot = std::vector<FileStamp>;

// An unreadable or missing folder gives an empty snapshot; files that vanish while the walk runs
// are left out.
FolderSnapshot SnapshotFolder(const std::filesystem::path& folder);

// The paths added, changed or removed from `before` to `after`, sorted.
std::vector<std::string> ChangedFiles(const FolderSnapshot& before, const FolderSnapshot& after);

}  // namespace engine
