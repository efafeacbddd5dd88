#include "platform/data/data_folder.h"

#include <SDL.h>

#include <cstdlib>
#include <set>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/data/files.h"

namespace engine {

namespace {

// The folder of one world, and what its stores reported about it.
struct FolderState {
    std::filesystem::path folder;
    bool resolved = false;
    bool created = false;
    uint32_t generation = 1;
    bool unsaved = false;
    std::optional<std::string> notice;
    std::set<std::string> reported;
};

FolderState& state() {
    return World::current().slot<FolderState>();
}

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
    FolderState& s = state();
    const uint32_t generation = s.generation + 1;
    s = FolderState();
    s.folder = std::move(folder);
    s.resolved = true;
    s.generation = generation;
}

void DataFolder::Reset() {
    FolderState& s = state();
    const uint32_t generation = s.generation + 1;
    s = FolderState();
    s.generation = generation;
}

const std::filesystem::path& DataFolder::Path() {
    FolderState& s = state();
    if (!s.resolved) {
        s.folder = resolveFolder();
        s.resolved = true;
    }
    if (!s.created) {
        std::error_code ec;
        std::filesystem::create_directories(s.folder, ec);
        s.created = true;  // tried once per folder: the stores report their own failed writes
        if (ec || !std::filesystem::is_directory(s.folder))
            ReportUnsaved("the data folder " + s.folder.string() + " cannot be created" +
                          (ec ? ": " + ec.message() : ""));
        else
            files::RemoveStaleTemporaries(s.folder);
    }
    return s.folder;
}

uint32_t DataFolder::generation() {
    return state().generation;
}

void DataFolder::ReportUnsaved(const std::string& reason) {
    FolderState& s = state();
    // Each reason once: a store whose writes fail reports on every change.
    if (!s.reported.insert(reason).second) return;
    Log::Error("progress cannot be saved: " + reason);
    if (s.unsaved) return;
    s.unsaved = true;
    std::string notice =
        reason + ". You can play on, but what you win in this run is lost when the game closes.";
    if (notice[0] >= 'a' && notice[0] <= 'z') notice[0] = static_cast<char>(notice[0] - 'a' + 'A');
    s.notice = std::move(notice);
}

bool DataFolder::progressUnsaved() {
    return state().unsaved;
}

std::optional<std::string> DataFolder::TakeNotice() {
    FolderState& s = state();
    std::optional<std::string> notice = std::move(s.notice);
    s.notice.reset();
    return notice;
}

}  // namespace engine
