#include "platform/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>

namespace engine {
namespace {

// A capture collects the lines of the thread that made it.
thread_local LogCapture* g_capture = nullptr;
std::atomic<bool> g_consoleEnabled = true;
std::atomic<LogLevel> g_consoleMinimum = LogLevel::Info;
std::atomic<uint64_t> g_errors = 0;

spdlog::logger& console() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("laneclash");
        l->set_pattern("[%l] %v");
        return l;
    }();
    return *logger;
}

}  // namespace

void Log::write(LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) ++g_errors;
    for (LogCapture* c = g_capture; c != nullptr; c = c->previous_)
        c->entries_.push_back({level, std::string(text)});
    if (!g_consoleEnabled || level < g_consoleMinimum) return;
    switch (level) {
        case LogLevel::Info:
            console().info("{}", text);
            break;
        case LogLevel::Warning:
            console().warn("{}", text);
            break;
        case LogLevel::Error:
            console().error("{}", text);
            break;
    }
}

void Log::setConsoleLevel(LogLevel minimum) {
    g_consoleMinimum = minimum;
}
void Log::setConsoleEnabled(bool enabled) {
    g_consoleEnabled = enabled;
}
uint64_t Log::errorCount() {
    return g_errors;
}

LogCapture::LogCapture() : previous_(g_capture) {
    g_capture = this;
}

LogCapture::~LogCapture() {
    // Captures nest; unlink this one wherever it stands.
    for (LogCapture** c = &g_capture; *c != nullptr; c = &(*c)->previous_) {
        if (*c == this) {
            *c = previous_;
            break;
        }
    }
}

bool LogCapture::contains(std::string_view text, LogLevel level) const {
    for (const auto& e : entries_)
        if (e.level == level && e.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::contains(std::string_view text) const {
    for (const auto& e : entries_)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

size_t LogCapture::count(LogLevel level) const {
    size_t n = 0;
    for (const auto& e : entries_) n += e.level == level;
    return n;
}

}  // namespace engine
