// The program scripts/crash-safety kills: it keeps the player's progress and a preference in a
// data folder with the game's own save store and preference store.
//
//   save_loop loop DIR      raises the stored level by one and saves it, then sets the preference
//                           to the same number, forever; prints "saving N" before each save and
//                           "saved N" once both files hold N
//   save_loop check DIR     loads both files the way the game does and prints "save L prefs P";
//                           a file that is missing, fails its digest or is not a file of its
//                           store prints "broken: ..." and exits 1 (it is then reset, as in the
//                           game)
//   save_loop save DIR N [--fail-writes-with-enospc]
//                           stores level N and preference N once; exits 0 when both files hold
//                           it, else prints "unsaved: " and what the player is told and exits 1;
//                           the option makes every file write fail as on a full disk
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "persistence/save_keys.h"
#include "persistence/save_load.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/data/data_folder.h"
#include "platform/data/files.h"
#include "platform/data/preferences.h"

namespace {

constexpr std::string_view kPreferenceKey = "CrashSafetyLevel";

// One whole line straight to the file descriptor, so that what the killer reads after SIGKILL
// is exactly what was printed (no buffer dies with the process).
void say(const std::string& line) {
    const std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// Both stores hold `level` in memory and have tried to write it; true when both files hold it.
bool store(int level) {
    SaveLoad::Save(SaveKeys::_level.Key, level);
    SaveLoad::SaveProgress();
    engine::PlayerPrefs::SetInt(kPreferenceKey, level);
    return !engine::DataFolder::progressUnsaved();
}

[[noreturn]] void loop() {
    int level = SaveLoad::Fetch(SaveKeys::_level);
    for (;;) {
        ++level;
        say("saving " + std::to_string(level));
        store(level);
        say("saved " + std::to_string(level));
    }
}

int check(const std::filesystem::path& folder) {
    const bool saveThere = engine::files::Exists(folder / (SaveLoad::fileName + ".json"));
    const bool prefsThere = engine::files::Exists(folder / "PlayerPrefs.json");
    engine::LogCapture log;
    const int level = SaveLoad::Fetch(SaveKeys::_level);
    const int preference = engine::PlayerPrefs::GetInt(kPreferenceKey, -1);
    std::string broken;
    if (!saveThere) broken += " the save file is missing;";
    if (!prefsThere) broken += " the preference file is missing;";
    if (log.contains("File tampering detected")) broken += " the save file fails its check;";
    if (log.contains("is not readable")) broken += " the preference file is not preferences;";
    if (engine::DataFolder::progressUnsaved()) broken += " a file cannot be read;";
    if (!broken.empty()) {
        say("broken:" + broken);
        return 1;
    }
    say("save " + std::to_string(level) + " prefs " + std::to_string(preference));
    return 0;
}

int saveOnce(int level) {
    if (store(level)) return 0;
    say("unsaved: " + engine::DataFolder::TakeNotice().value_or("(no notice)"));
    return 1;
}

int usage() {
    say("usage: save_loop loop DIR | check DIR | save DIR N [--fail-writes-with-enospc]");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string mode = argv[1];
    const std::filesystem::path folder = argv[2];
    engine::Log::setConsoleLevel(engine::LogLevel::Error);
    engine::World world;  // the stores and the data folder belong to the running world
    engine::DataFolder::Set(folder);
    if (mode == "loop" && argc == 3) loop();
    if (mode == "check" && argc == 3) return check(folder);
    if (mode == "save" && (argc == 4 || argc == 5)) {
        if (argc == 5) {
            if (std::string_view(argv[4]) != "--fail-writes-with-enospc") return usage();
            engine::files::SimulateWriteFailure(ENOSPC);
        }
        return saveOnce(std::atoi(argv[3]));
    }
    return usage();
}
