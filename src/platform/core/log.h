#pragma once
// Engine log: information, warning and error lines to the console. Tests read what was logged
// through a `LogCapture`, which records every line while it lives.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text) { write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, std::string_view text);
    // Console output on or off (tests and benchmarks turn it down); captures still record.
    static void setConsoleLevel(LogLevel minimum);
    static void setConsoleEnabled(bool enabled);
    // Error lines written since the process started (a monkey run fails on any).
    static uint64_t errorCount();
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool contains(std::string_view text, LogLevel level) const;
    bool contains(std::string_view text) const;
    size_t count(LogLevel level) const;
    void clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
    LogCapture* previous_;
};

}  // namespace engine
