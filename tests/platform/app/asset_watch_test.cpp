// The asset watch behind `laneclash --watch`: a change made the moment the watch has started is
// reported (the folder is read before the constructor returns, not when its thread first runs).
#include "platform/app/desktop/asset_watch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

TEST(AssetWatchUnitTest, AChangeRightAfterTheStartIsReported) {
    const fs::path folder =
        fs::temp_directory_path() / ("laneclash-watch-start-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The race lost was a matter of microseconds: try it many times.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        std::ofstream(folder / "Level.json") << std::string(static_cast<size_t>(round) + 1, 'a');
        engine::AssetWatch watch(folder, std::chrono::milliseconds(5));
        std::ofstream(folder / "Level.json") << std::string(static_cast<size_t>(round) + 100, 'b');
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!watch.pending() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const auto report = watch.take();
        ASSERT_TRUE(report.has_value()) << "the change was taken for the folder as it started";
        EXPECT_EQ(report->changed, std::vector<std::string>{"Level.json"});
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace
