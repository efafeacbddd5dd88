// Record and replay with the laneclash program itself: a bot match and a monkey run are recorded,
// then played back from their files in a fresh process, which must reach the identical end (the
// same frame count, the same digest of every object, the same crowds and deaths) without
// touching the player's data folder; a broken replay file is refused with a message naming it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "support/emulation.h"
#include "support/window_shot.h"

namespace {

namespace fs = std::filesystem;
using window_shot::quoted;
using window_shot::readFile;

struct ProgramRun {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error (the log)
};

class ReplayTest : public testing::Test {
protected:
    ReplayTest() {
        folder = fs::temp_directory_path() /
                 ("laneclash-replay-test-" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "player");
        fs::create_directories(folder / "record");
    }
    ~ReplayTest() override { fs::remove_all(folder); }

    // Runs laneclash with `args`; LANECLASH_DATA_DIR points at the player's folder, which only a
    // run given --data-dir elsewhere leaves alone.
    // `window` runs it in a window on a virtual X display instead of headless.
    ProgramRun laneclash(const std::string& args, bool window = false) const {
        const fs::path binary = window_shot::laneclashBinary();
        std::string command = "LANECLASH_DATA_DIR=" + quoted(folder / "player") + " ";
        if (window) command += "timeout 300 xvfb-run -a -s '-screen 0 800x1100x24' ";
        if (const std::string emulator = testing_support::Emulator(); !emulator.empty())
            command += emulator + " ";
        command += quoted(binary) + (window ? " --assets " : " --headless --assets ") +
                   quoted(fs::path(LANECLASH_SOURCE_DIR) / "assets") + " " + args + " > " +
                   quoted(folder / "out") + " 2> " + quoted(folder / "err");
        const int status = std::system(command.c_str());
        ProgramRun run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = readFile(folder / "out");
        run.err = readFile(folder / "err");
        return run;
    }

    // The end line's value of `key` ("deaths_player=12" -> 12), or -1.
    static long Value(const std::string& out, const std::string& key) {
        std::smatch m;
        if (!std::regex_search(out, m, std::regex("laneclash: end .*\\b" + key + "=([0-9]+)"))) return -1;
        return std::stol(m[1]);
    }
    static std::string EndLine(const std::string& out) {
        std::smatch m;
        return std::regex_search(out, m, std::regex("laneclash: end [^\n]*")) ? m[0].str() : std::string();
    }

    void RecordThenReplay(const std::string& recordArgs, ProgramRun& recorded, ProgramRun& replayed) {
        const fs::path file = folder / "run.replay.json";
        recorded =
            laneclash(recordArgs + " --data-dir " + quoted(folder / "record") + " --record " + quoted(file));
        ASSERT_EQ(recorded.exitCode, 0) << recorded.out << recorded.err;
        ASSERT_TRUE(fs::exists(file));
        replayed = laneclash("--replay " + quoted(file));
        EXPECT_EQ(replayed.exitCode, 0) << replayed.out << replayed.err;
        EXPECT_NE(replayed.out.find("replay: the identical end"), std::string::npos) << replayed.out;
        EXPECT_EQ(EndLine(replayed.out), EndLine(recorded.out));
        EXPECT_TRUE(fs::is_empty(folder / "player")) << "a replay plays in a temporary data folder";
    }

    void SetUp() override {
        if (!fs::exists(window_shot::laneclashBinary())) GTEST_SKIP() << "the laneclash program is not built";
    }

    fs::path folder;
};

TEST_F(ReplayTest, ABotMatchReplaysToTheIdenticalEnd) {
    ProgramRun recorded, replayed;
    RecordThenReplay("--autoplay --level 2 --seed 11 --fixed-dt 0.0166667", recorded, replayed);
    const std::string end = EndLine(recorded.out);
    EXPECT_NE(end.find("ended=yes"), std::string::npos) << end;
    EXPECT_GT(Value(recorded.out, "deaths_player") + Value(recorded.out, "deaths_opponent"), 0) << end;
    EXPECT_EQ(Value(replayed.out, "deaths_player"), Value(recorded.out, "deaths_player"));
    EXPECT_EQ(Value(replayed.out, "deaths_opponent"), Value(recorded.out, "deaths_opponent"));
    EXPECT_EQ(Value(replayed.out, "player"), Value(recorded.out, "player"));
    EXPECT_EQ(Value(replayed.out, "opponent"), Value(recorded.out, "opponent"));
    EXPECT_EQ(Value(replayed.out, "frames"), Value(recorded.out, "frames"));
}

// Its own suite: the sanitizer run picks the tests that open a window by their suite's name.
using ReplayWindow = ReplayTest;

TEST_F(ReplayWindow, AHeadlessRecordingReplaysToTheIdenticalEnd) {
    if (!testing_support::Emulator().empty()) GTEST_SKIP() << "xvfb-run is a host program";
    if (!window_shot::onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path file = folder / "match.replay.json";
    const ProgramRun recorded = laneclash("--autoplay --level 3 --seed 4 --fixed-dt 0.0166667 --data-dir " +
                                          quoted(folder / "record") + " --record " + quoted(file));
    ASSERT_EQ(recorded.exitCode, 0) << recorded.out << recorded.err;
    const ProgramRun replayed = laneclash("--replay " + quoted(file) + " --max-fps 0", true);
    EXPECT_EQ(replayed.exitCode, 0) << replayed.out << replayed.err;
    EXPECT_NE(replayed.out.find("replay: the identical end"), std::string::npos) << replayed.out;
    EXPECT_EQ(EndLine(replayed.out), EndLine(recorded.out));
}

TEST_F(ReplayTest, AMonkeyRunReplaysToTheIdenticalEnd) {
    ProgramRun recorded, replayed;
    // Uncapped frames of measured length: the recorded lengths, not a fixed one, must replay.
    RecordThenReplay("--monkey 3000 --seed 5 --max-fps 0", recorded, replayed);
    EXPECT_NE(recorded.out.find("monkey: seed 5\n"), std::string::npos) << recorded.out;
    EXPECT_EQ(Value(replayed.out, "frames"), 3000);
    EXPECT_EQ(EndLine(replayed.out), EndLine(recorded.out));
}

TEST_F(ReplayTest, ABrokenReplayFileIsRefusedWithItsName) {
    const fs::path file = folder / "cut.replay.json";
    ASSERT_EQ(laneclash("--frames 30 --fixed-dt 0.02 --data-dir " + quoted(folder / "record") + " --record " +
                        quoted(file))
                  .exitCode,
              0);
    const std::string whole = readFile(file);
    struct Case {
        std::string text;
        std::string problem;
    };
    const Case cases[] = {
        {whole.substr(0, whole.size() / 2), "not a whole JSON document"},
        {whole.substr(0, whole.find(",\n\"end\"")) + "}", "without its \"end\" record"},
        {std::regex_replace(whole, std::regex("\"files\": \\{\\}"), "\"files\": {\"../escape\": \"00\"}"),
         "not a plain file name"},
    };
    for (const Case& c : cases) {
        std::ofstream(file, std::ios::trunc) << c.text;
        const ProgramRun run = laneclash("--replay " + quoted(file));
        EXPECT_EQ(run.exitCode, 1) << c.problem << "\n" << run.err;
        EXPECT_NE(run.err.find("the replay file " + file.string() + " is refused: "), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists(folder / "escape"));
    EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "escape"));
    EXPECT_TRUE(fs::is_empty(folder / "player"));
}

}  // namespace
