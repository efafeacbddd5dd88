#pragma once
// A fresh, empty preference store for one test, so every tuning value reads its default.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/data/data_folder.h"
#include "platform/data/preferences.h"

namespace match_test {

struct TempPrefs {
    // The world running on this thread (the test's) keeps the store in this folder.
    TempPrefs() {
        std::filesystem::remove_all(folder);
        engine::DataFolder::Set(folder);
    }
    ~TempPrefs() { std::filesystem::remove_all(folder); }
    TempPrefs(const TempPrefs&) = delete;
    TempPrefs& operator=(const TempPrefs&) = delete;

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("laneclash-throwing-" + std::to_string(::getpid()));
};

}  // namespace match_test
