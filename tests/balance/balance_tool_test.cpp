// laneclash-balance end to end with a fake worker over two levels (tests/balance/fake_worker.cpp):
// the table and the CSV, each run in a fresh data folder removed after it, failing workers
// reported with their level and seed; and the worker pool's own limits (a worker that never
// ends, a program that cannot start).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/emulation.h"
#include "worker_pool.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

class BalanceToolTest : public testing::Test {
protected:
    BalanceToolTest() {
        fs::remove_all(root);
        fs::create_directories(assets / "Scenes");
        fs::create_directories(temp);
        std::ofstream(assets / "ProjectSettings.json") << "// two levels\n{\"scenes\": [\"Scenes/Game\"]}";
        std::ofstream(assets / "Scenes/Game.scene.json")
            << R"({"objects": [{"name": "Camera"}, {"name": "Levels", "children": [{"name": "Level 1"}, {"name": "Level 2"}]}]})";
    }
    ~BalanceToolTest() override { fs::remove_all(root); }

    // The tool starts its workers directly, which a cross build's programs cannot do under the
    // emulator: the tool is for the desktop it was built on.
    void SetUp() override {
        if (!testing_support::Emulator().empty())
            GTEST_SKIP() << "the tool's workers do not start under an emulator";
    }

    // Runs the tool; its exit code, with its output in `out` and `err`.
    int tool(const std::string& arguments) {
        const std::string command = "TMPDIR=" + quoted(temp) + " " + quoted(BALANCE_TOOL) + " --worker " +
                                    quoted(BALANCE_FAKE_WORKER) + " --assets " + quoted(assets) + " " +
                                    arguments + " > " + quoted(root / "out.txt") + " 2> " +
                                    quoted(root / "err.txt");
        const int status = std::system(command.c_str());
        out = readFile(root / "out.txt");
        err = readFile(root / "err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    const fs::path root =
        fs::temp_directory_path() / ("laneclash-balance-test-" + std::to_string(::getpid()));
    const fs::path assets = root / "assets";
    const fs::path temp = root / "tmp";
    std::string out, err;
};

TEST_F(BalanceToolTest, TablesEveryLevelAndReportsFailedRunsWithLevelAndSeed) {
    const fs::path csv = root / "table.csv";
    const fs::path png = root / "chart.png";
    EXPECT_EQ(tool("--runs 4 --jobs 3 --skill 0.6 --csv " + quoted(csv) + " --plot " + quoted(png)), 1)
        << "failed runs fail the tool";
    if (err.find("this build has no PLplot") == std::string::npos) {
        EXPECT_EQ(readFile(png).substr(0, 4), "\x89PNG") << err;
    }

    // Level 1: seeds 1-4 win by 3, lose by 2, win by 5, lose by 4; level 2 kept seeds 1 and 2.
    const std::string table = readFile(csv);
    EXPECT_NE(table.find("\n1,4,2,0,0,0.5000,0.500,4.203,4.0,23.000,5.000,2.500,1.000,0.000\n"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("\n2,2,1,0,2,0.5000,0.500,3.536,3.0,22.000,3.000,1.500,2.000,1.000\n"),
              std::string::npos)
        << table;
    EXPECT_NE(out.find("    1       4    50    +0.5   4.2"), std::string::npos) << out;
    EXPECT_NE(out.find("(failed 2)"), std::string::npos) << out;

    EXPECT_NE(err.find("level 2 seed 3: the worker exited with 3 and printed no result line (level=...) "
                       "(last error output: the worker broke)"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("level 2 seed 4: the worker printed a malformed result line \"level=2 result=draw"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("2 of 8 runs failed"), std::string::npos) << err;
    EXPECT_EQ(err.find("not a fresh one"), std::string::npos) << "every run gets a data folder of its own";
    EXPECT_TRUE(fs::is_empty(temp)) << "every run's temporary folder is removed";
}

TEST_F(BalanceToolTest, RefusesAnAssetFolderWithoutLevels) {
    std::ofstream(assets / "Scenes/Game.scene.json") << R"({"objects": [{"name": "Levels"}]})";
    EXPECT_EQ(tool("--runs 1"), 1);
    EXPECT_NE(err.find("Scenes/Game.scene.json has no object \"Levels\" with levels under it"),
              std::string::npos)
        << err;
}

TEST_F(BalanceToolTest, StopsAWorkerThatNeverEndsAndReportsOneThatCannotStart) {
    balance::WorkerSetup setup;
    setup.program = BALANCE_FAKE_WORKER;
    setup.jobs = 2;
    setup.timeLimit = std::chrono::seconds(1);
    setup.tempRoot = temp;
    const std::vector<balance::Outcome> outcomes = balance::RunJobs(setup, {{1, 99}, {1, 1}});
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_FALSE(outcomes[0].result);
    EXPECT_NE(outcomes[0].problem.find("ran longer than 1 s and was stopped"), std::string::npos)
        << outcomes[0].problem;
    ASSERT_TRUE(outcomes[1].result) << outcomes[1].problem;
    EXPECT_EQ(outcomes[1].result->left, 3);

    setup.program = root / "no-such-program";
    const std::vector<balance::Outcome> missing = balance::RunJobs(setup, {{2, 5}});
    EXPECT_NE(missing[0].problem.find("cannot start"), std::string::npos) << missing[0].problem;
    EXPECT_TRUE(fs::is_empty(temp));
}

}  // namespace
