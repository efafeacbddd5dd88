#pragma once
// Checks on the files a store leaves behind: whether a file was written at all, and files that
// exist but cannot be read.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

// One version of a file: every write (a new file renamed over the old) gives another, even with
// the same text. Empty when there is no file.
inline std::string FileVersion(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return {};
    return std::to_string(info.st_ino) + ":" + std::to_string(info.st_size) + ":" +
           std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
}

// A file that is there but cannot be read, made at a path with the given text inside where it
// has any. `needsNonRoot`: root reads the file anyway, so the case cannot be made as root.
struct UnreadableFile {
    const char* name;
    void (*make)(const std::filesystem::path& path, const std::string& text);
    bool needsNonRoot;
};

inline std::vector<UnreadableFile> UnreadableFiles() {
    return {
        // Reading the process's memory from address 0 fails with an I/O error.
        {"an I/O error while reading",
         [](const std::filesystem::path& p, const std::string&) {
             std::filesystem::create_symlink("/proc/self/mem", p);
         },
         false},
        {"a folder in its place",
         [](const std::filesystem::path& p, const std::string&) { std::filesystem::create_directory(p); },
         false},
        {"no permission to read",
         [](const std::filesystem::path& p, const std::string& text) {
             std::ofstream(p) << text;
             std::filesystem::permissions(p, std::filesystem::perms::none);
         },
         true},
    };
}

inline bool RunningAsRoot() {
    return ::geteuid() == 0;
}

// Lets the test's clean-up remove what `make` made.
inline void MakeRemovable(const UnreadableFile& file, const std::filesystem::path& path) {
    if (file.needsNonRoot) std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

}  // namespace testing_support
