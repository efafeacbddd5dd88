#include "platform/data/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/core/log.h"

namespace engine::files {

namespace {

std::atomic<int> g_simulatedWriteError{0};

bool writeAll(int fd, std::string_view text) {
    if (const int error = g_simulatedWriteError.load()) {
        errno = error;
        return false;
    }
    const char* at = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        at += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; some file systems refuse fsync on folders, which is fine.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Temporary files are named ".<target>.tmp-<writer's process id>-<counter>".
constexpr std::string_view kTemporaryMark = ".tmp-";

std::filesystem::path temporaryBeside(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path tmp = path;
    tmp.replace_filename("." + path.filename().string() + std::string(kTemporaryMark) +
                         std::to_string(::getpid()) + "-" + std::to_string(counter++));
    return tmp;
}

// The writer's process id in a temporary file's name; 0 when the name is not one of ours.
pid_t temporaryWriter(const std::string& name) {
    if (name.size() < 2 || name[0] != '.') return 0;
    const size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos) return 0;
    const size_t pidStart = mark + kTemporaryMark.size();
    const size_t dash = name.find('-', pidStart);
    if (dash == std::string::npos || dash == pidStart || dash + 1 == name.size()) return 0;
    for (size_t i = pidStart; i < name.size(); ++i)
        if (i != dash && (name[i] < '0' || name[i] > '9')) return 0;
    if (dash - pidStart > 9) return 0;  // not a process id
    return static_cast<pid_t>(std::stol(name.substr(pidStart, dash - pidStart)));
}

bool processRunning(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    return TryReadFile(path).text;
}

ReadResult TryReadFile(const std::filesystem::path& path) {
    ReadResult result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            result.missing = true;
        else
            result.error = std::strerror(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        result.error = S_ISDIR(info.st_mode) ? "a folder stands in its place" : std::strerror(errno);
        ::close(fd);
        return result;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.error = std::strerror(errno);
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    result.text = std::move(text);
    return result;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view text) {
    const std::filesystem::path tmp = temporaryBeside(path);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("cannot write " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, text);
    ok = ::fsync(fd) == 0 && ok;
    const int savedErrno = errno;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(tmp.c_str(), path.c_str()) == 0) {
        syncFolder(path.parent_path());
        return true;
    }
    Log::Error("cannot write " + path.string() + ": " + std::strerror(ok ? errno : savedErrno));
    ::unlink(tmp.c_str());
    return false;
}

void SimulateWriteFailure(int error) {
    g_simulatedWriteError = error;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool Delete(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return !ec && !std::filesystem::exists(path, ec);
}

int RemoveStaleTemporaries(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return 0;
    int removed = 0;
    for (const std::filesystem::directory_entry& entry : it) {
        const pid_t writer = temporaryWriter(entry.path().filename().string());
        if (writer <= 0 || processRunning(writer) || !entry.is_regular_file(ec)) continue;
        if (std::filesystem::remove(entry.path(), ec)) ++removed;
    }
    if (removed > 0)
        Log::Info("removed " + std::to_string(removed) + " temporary file" + (removed == 1 ? "" : "s") +
                  " left in " + folder.string() + " by interrupted writes");
    return removed;
}

}  // namespace engine::files
