#include "platform/data/data_folder.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

#include "platform/core/log.h"

namespace engine {

namespace {

// Per thread: each world running on its own thread keeps its own data folder.
thread_local std::filesystem::path g_folder;
thread_local bool g_resolved = false;
thread_local bool g_created = false;
thread_local uint32_t g_generation = 1;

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
    ++g_generation;
}

void DataFolder::Reset() {
    g_folder.clear();
    g_resolved = false;
    g_created = false;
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
        if (ec) Log::Error("cannot create the data folder " + g_folder.string() + ": " + ec.message());
        g_created = !ec;
    }
    return g_folder;
}

uint32_t DataFolder::generation() {
    return g_generation;
}

}  // namespace engine
