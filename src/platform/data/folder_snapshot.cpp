#include "platform/data/folder_snapshot.h"

#include <algorithm>
#include <system_error>

namespace engine {

namespace {

bool ignored(const std::filesystem::path& name) {
    const std::string text = name.filename().string();
    return text.empty() || text.front() == '.' || text.back() == '~';
}

}  // namespace

FolderSnapshot SnapshotFolder(const std::filesystem::path& folder) {
    FolderSnapshot out;
    std::error_code ec;
    auto it = std::filesystem::recursive_directory_iterator(folder, ec);
    for (; !ec && it != std::filesystem::end(it); it.increment(ec)) {
        if (ignored(it->path())) {
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        std::error_code statError;
        if (!it->is_regular_file(statError)) continue;
        FileStamp stamp;
        stamp.modified = it->last_write_time(statError);
        if (!statError) stamp.size = it->file_size(statError);
        if (statError) continue;  // Gone since the walk listed it.
        stamp.path = it->path().lexically_relative(folder).generic_string();
        out.push_back(std::move(stamp));
    }
    std::sort(out.begin(), out.end(), [](const FileStamp& a, const FileStamp& b) { return a.path < b.path; });
    return out;
}

std::vector<std::string> ChangedFiles(const FolderSnapshot& before, const FolderSnapshot& after) {
    std::vector<std::string> out;
    auto a = before.begin();
    auto b = after.begin();
    while (a != before.end() || b != after.end()) {
        if (b == after.end() || (a != before.end() && a->path < b->path)) {
            out.push_back((a++)->path);  // Removed.
        } else if (a == before.end() || b->path < a->path) {
            out.push_back((b++)->path);  // Added.
        } else {
            if (!(*a == *b)) out.push_back(a->path);
            ++a;
            ++b;
        }
    }
    return out;
}

}  // namespace engine
