#pragma once
// A fresh world and data folder per test: the preference store and the analytics log land there
// and vanish afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/data/data_folder.h"
#include "platform/data/preferences.h"

namespace services_test {

class TempDataFolderTest : public ::testing::Test {
protected:
    TempDataFolderTest() {
        engine::Log::setConsoleEnabled(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("laneclash-services-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::DataFolder::Set(folder);
    }
    ~TempDataFolderTest() override { std::filesystem::remove_all(folder); }
    engine::World world;  // Owns the data folder, the stores and the services of the test.
    std::filesystem::path folder;
    engine::LogCapture log;
};

}  // namespace services_test
