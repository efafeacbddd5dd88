/*
 * Checks a progression log that writes each event as one JSON line and also keeps it in memory.
 * The tests send events through an engine::Analytics, then read the file back from the temporary
 * folder and compare it with events() and the captured log messages. Sequence numbers belong to
 * the file and carry on over runs, while events() holds just the current object's. Files left by
 * an earlier run, a half-written line, a changed data folder and a path that cannot be written are
 * covered too.
 */
#include "platform/services/analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data/data_folder.h"
#include "temp_data_folder.h"

namespace {

using engine::ProgressionStatus;
using Analytics = services_test::TempDataFolderTest;

// getline drops the newline and also returns a last line that has none, so this cannot tell
// whether a file ends properly; fileText() is used for that. A file that cannot be opened gives an
// empty list.
std::vector<std::string> readLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(Analytics, OneJsonLinePerEventInOrder) {
    const auto path = folder / "events.jsonl";
    engine::Analytics analytics(path);
    analytics.Initialize();
    analytics.NewProgressionEvent(ProgressionStatus::Start, "level-start-3");
    analytics.NewProgressionEvent(ProgressionStatus::Complete, "level-complete-3");
    // Quotes, a backslash and a newline must all be escaped. A raw newline would split this record
    // and make four lines of three.
    analytics.NewProgressionEvent(ProgressionStatus::Fail, "odd \"id\"\\\n");

    // Read while the analytics object is still alive, so each event must have reached the file
    // without waiting for its destructor.
    const auto lines = readLines(path);
    ASSERT_EQ(lines.size(), 3u);
    const char* statuses[] = {"start", "complete", "fail"};
    const char* ids[] = {"level-start-3", "level-complete-3", "odd \"id\"\\\n"};
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto line = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(line["seq"], i);
        EXPECT_EQ(line["event"], statuses[i]);
        EXPECT_EQ(line["id"], ids[i]);
        EXPECT_TRUE(line["time"].is_number());
    }
    EXPECT_EQ(analytics.events().size(), 3u);
    EXPECT_EQ(analytics.events()[1],
              (engine::ProgressionEvent{ProgressionStatus::Complete, "level-complete-3"}));
    EXPECT_TRUE(log.contains("analytics: start level-start-3", engine::LogLevel::Info));
    EXPECT_TRUE(log.contains("analytics: complete level-complete-3", engine::LogLevel::Info));
}

TEST_F(Analytics, SecondRunAppendsAndContinuesTheSequence) {
    const auto path = folder / "events.jsonl";
    {
        // The scope ends the first run before the second object opens the same file.
        engine::Analytics first(path);
        first.Initialize();
        first.NewProgressionEvent(ProgressionStatus::Start, "level-start-1");
        first.NewProgressionEvent(ProgressionStatus::Fail, "level-fail-1");
    }
    engine::Analytics second(path);
    // An event sent before Initialize is still written, and already continues the numbering: the
    // file holds 0 and 1, so this one gets 2.
    second.NewProgressionEvent(ProgressionStatus::Start, "level-start-1");  // before Initialize
    second.Initialize();
    const auto lines = readLines(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["id"], "level-fail-1");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["seq"], 2);
    EXPECT_EQ(second.events().size(), 1u);
}

TEST_F(Analytics, LineTornByACrashIsClosedOff) {
    const auto path = folder / "events.jsonl";
    // The temporary stream closes at the end of the statement, leaving a file that stops inside
    // its second record with no newline.
    std::ofstream(path) << "{\"seq\":0,\"event\":\"start\",\"id\":\"level-start-1\"}\n{\"seq\":1,\"ev";
    engine::Analytics analytics(path);
    analytics.NewProgressionEvent(ProgressionStatus::Complete, "level-complete-1");
    const auto lines = readLines(path);
    ASSERT_EQ(lines.size(), 3u);
    // The torn text stays as it was, on a line of its own, and the new event starts on the next.
    // Number 1 is not given out again, so the new event has 2.
    EXPECT_EQ(lines[1], "{\"seq\":1,\"ev");
    const auto last = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(last["id"], "level-complete-1");
    EXPECT_EQ(last["seq"], 2);
    EXPECT_EQ(fileText(path).back(), '\n');
}

TEST_F(Analytics, DataFolderLogFollowsTheFolder) {
    auto analytics = engine::Analytics::InDataFolder();
    analytics->Initialize();
    analytics->NewProgressionEvent(ProgressionStatus::Start, "level-start-1");
    EXPECT_EQ(analytics->logFile(), folder / "analytics.jsonl");
    EXPECT_EQ(readLines(folder / "analytics.jsonl").size(), 1u);

    const auto other = folder / "other";
    // The folder is made beforehand, since the log reports an error for a missing one, as the next
    // test shows.
    std::filesystem::create_directories(other);
    engine::DataFolder::Set(other);
    analytics->NewProgressionEvent(ProgressionStatus::Fail, "level-fail-1");
    // The path follows the data folder for each event, not just at creation: the old file keeps
    // its single line and the new one gets the second event.
    EXPECT_EQ(readLines(folder / "analytics.jsonl").size(), 1u);
    EXPECT_EQ(readLines(other / "analytics.jsonl").size(), 1u);
}

TEST_F(Analytics, UnwritableLogKeepsEventsInMemory) {
    engine::Analytics analytics(folder / "missing-folder" / "events.jsonl");
    analytics.Initialize();
    analytics.NewProgressionEvent(ProgressionStatus::Start, "level-start-1");
    analytics.NewProgressionEvent(ProgressionStatus::Start, "level-start-2");
    EXPECT_EQ(analytics.events().size(), 2u);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);  // reported once, not per event
    EXPECT_TRUE(log.contains("missing-folder", engine::LogLevel::Error));
}

}  // namespace
