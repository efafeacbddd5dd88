/*
 * Records progression events in memory and, when a log file is in use, appends each as one line of
 * JSON. An event is stored first, then openLog() makes sure the right file is open, then the line
 * is written, so a file failure does not lose the event from memory. The sequence number is the
 * zero-based index of the line in the file and carries on from what earlier runs left there. In
 * data-folder mode the file is looked up again when the folder's generation changes.
 */
#include "platform/services/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"

namespace engine {

namespace {

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// Counts the lines already in the file and tells whether its last line is unterminated.
struct ExistingLog {
    size_t lines = 0;
    bool torn = false;
};

ExistingLog scanExisting(const std::filesystem::path& path) {
    ExistingLog result;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // A file that cannot be opened counts as empty, so numbering starts at 0.
    if (f == nullptr) return result;
    char buf[4096];
    // Starting from a line break makes an empty file count as properly ended.
    char last = '\n';
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        for (size_t i = 0; i < n; ++i)
            if (buf[i] == '\n') ++result.lines;
        last = buf[n - 1];
    }
    std::fclose(f);
    result.torn = last != '\n';
    return result;
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // write() may take fewer bytes than asked: if 40 of 60 go out, the loop comes round for
        // the other 20. A call interrupted by a signal is simply repeated.
        ssize_t w = ::write(fd, data, size);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += w;
        size -= static_cast<size_t>(w);
    }
    return true;
}

}  // namespace

std::string_view ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    return "unknown";
}

Analytics::Analytics(std::filesystem::path logFile) : logFile_(std::move(logFile)) {}

std::unique_ptr<Analytics> Analytics::InDataFolder() {
    auto analytics = std::make_unique<Analytics>();
    // The path stays empty until openLog() asks the data folder for it.
    analytics->followDataFolder_ = true;
    return analytics;
}

Analytics::~Analytics() {
    closeLog();
}

void Analytics::closeLog() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void Analytics::Initialize() {
    const bool first = !initialized_;
    initialized_ = true;
    openLog();
    // Logged after openLog(), which is what fills in logFile_ in data-folder mode.
    if (first)
        Log::Info(logFile_.empty() ? std::string("analytics: initialised (memory only)")
                                   : "analytics: initialised, log " + logFile_.string());
}

// Safe to call before each write: it returns at once when the file is open, and also after a
// failed open, so the scan and the error message are not repeated for every event.
bool Analytics::openLog() {
    if (followDataFolder_ && (logFile_.empty() || folderGeneration_ != DataFolder::generation())) {
        closeLog();
        // A new folder deserves a fresh attempt even if the old one could not be opened.
        openFailed_ = false;
        logFile_ = DataFolder::Path() / kLogFileName;
        folderGeneration_ = DataFolder::generation();
    }
    if (fd_ >= 0) return true;
    if (logFile_.empty() || openFailed_) return false;
    // fd_ is write-only, so the existing lines are counted through a separate handle.
    const ExistingLog existing = scanExisting(logFile_);
    fd_ = ::open(logFile_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        openFailed_ = true;
        Log::Error("analytics: cannot open " + logFile_.string() + ": " + std::strerror(errno) +
                   "; events are kept in memory only");
        return false;
    }
    nextSeq_ = existing.lines;
    if (existing.torn) {
        // Close off the line a crash cut short so the next event starts a line of its own.
        writeAll(fd_, "\n", 1);
        // The cut-off line was not counted by the scan: "a\nb" gives 1 line, and closing it makes
        // the next number 2.
        ++nextSeq_;
    }
    return true;
}

void Analytics::NewProgressionEvent(ProgressionStatus status, std::string_view id) {
    events_.push_back({status, std::string(id)});
    std::string text = "analytics: ";
    text += ProgressionStatusName(status);
    text += ' ';
    text += id;
    Log::Info(text);
    // Opens the file on demand, so events sent before Initialize() are written too.
    if (openLog()) writeLine(events_.back());
}

void Analytics::writeLine(const ProgressionEvent& event) {
    char number[64];
    line_.clear();
    std::snprintf(number, sizeof number, "{\"seq\":%zu,\"event\":", nextSeq_);
    line_ += number;
    appendJsonString(line_, ProgressionStatusName(event.status));
    line_ += ",\"id\":";
    appendJsonString(line_, event.id);
    std::snprintf(number, sizeof number, ",\"time\":%.3f}\n", Time::time());
    line_ += number;
    // One write() in append mode: the line lands whole at the end of the file.
    if (!writeAll(fd_, line_.data(), line_.size())) {
        Log::Error("analytics: cannot write " + logFile_.string() + ": " + std::strerror(errno));
        return;
    }
    // Reached only after a successful write, so a failed event leaves its number to the next one.
    ++nextSeq_;
}

}  // namespace engine
