#include "platform/data/data_folder.h"

#include <SDL.h>

#include <cstdlib>
#include <set>
#include <system_error>

#include "platform/core/log.h"
#include "platform/data/files.h"

namespace engine {

namespace {

// Per thread: each world running on its own thread keeps its own data folder.
thread_local std::filesystem::path g_folder;
thread_local bool g_resolved = false;
thread_local bool g_created = false;
thread_local uint32_t g_generation = 1;
thread_local bool g_unsaved = false;
thread_local std::optional<std::string> g_notice;
thread_local std::set<std::string> g_reported;

std::filesystem::path resolveFolder() {
    if (const char* env = std::getenv("LANECLASH_DATA_DIR"); env != nullptr && *env != '\0') return env;
    if (char* pref = SDL_GetPrefPath("Laneclash", "Laneclash")) {
        std::filesystem::path folder(pref);
        SDL_free(pref);
        return folder;
    }
    Log::Warning(std::string("no per-user data folder (") + SDL_GetError() + "); using the working folder");
    return std::filesystem::current_path() / "laneclash-data";
}

}  // namespace

void DataFolder::Set(std::filesystem::path folder) {
    g_folder = std::move(folder);
    g_resolved = true;
    g_created = false;
    g_unsaved = false;
    g_notice.reset();
    g_reported.clear();
    ++g_generation;
}

void DataFolder::Reset() {
    g_folder.clear();
    g_resolved = false;
    g_created = false;
    g_unsaved = false;
    g_notice.reset();
    g_reported.clear();
    ++g_generation;
}

const std::filesystem::path& DataFolder::Path() {
    if (!g_resolved) {
        g_folder = resolveFolder();
        g_resolved = true;
    }
    if (!g_created) {
        std::error_code ec;
        std::filesystem::create_directories(g_folder, ec);
        g_created = true;  // tried once per folder: the stores report their own failed writes
        if (ec || !std::filesystem::is_directory(g_folder))
            ReportUnsaved("the data folder " + g_folder.string() + " cannot be created" +
                          (ec ? ": " + ec.message() : ""));
        else
            files::RemoveStaleTemporaries(g_folder);
    }
    return g_folder;
}

uint32_t DataFolder::generation() {
    return g_generation;
}

void DataFolder::ReportUnsaved(const std::string& reason) {
    // Each reason once: a store whose writes fail reports on every change.
    if (!g_reported.insert(reason).second) return;
    Log::Error("progress cannot be saved: " + reason);
    if (g_unsaved) return;
    g_unsaved = true;
    std::string notice =
        reason + ". You can play on, but what you win in this run is lost when the game closes.";
    if (notice[0] >= 'a' && notice[0] <= 'z') notice[0] = static_cast<char>(notice[0] - 'a' + 'A');
    g_notice = std::move(notice);
}

bool DataFolder::progressUnsaved() {
    return g_unsaved;
}

std::optional<std::string> DataFolder::TakeNotice() {
    std::optional<std::string> notice = std::move(g_notice);
    g_notice.reset();
    return notice;
}

}  // namespace engine
