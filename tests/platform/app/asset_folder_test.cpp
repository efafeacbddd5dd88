// Finding the asset folder: the laneclash program run from a folder that is not the checkout
// finds its data beside itself or where `cmake --install` put it, and without any asset folder
// it says so, names --assets and writes nothing to the player's data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/emulation.h"
#include "test_scene.h"

namespace {

namespace fs = std::filesystem;

std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// The shell words that start `program`: through the emulator when this test runs under one (a
// cross build), so the arm64 program runs on the host too.
std::string launch(const fs::path& program) {
    const std::string emulator = testing_support::Emulator();
    return (emulator.empty() ? "" : emulator + " ") + quoted(program);
}

// Places the program at `to` (a hard link where the file system allows, else a copy): the copy
// knows nothing of the build folder it came from.
void placeProgram(const fs::path& to) {
    fs::create_directories(to.parent_path());
    std::error_code ec;
    fs::create_hard_link(app_test::laneclashBinary(), to, ec);
    if (ec) fs::copy_file(app_test::laneclashBinary(), to, fs::copy_options::overwrite_existing);
}

struct Outcome {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs `command` in the folder `cwd` with no asset folder named in the environment.
Outcome runIn(const fs::path& cwd, const std::string& command, const fs::path& scratch) {
    const fs::path out = scratch / "output.txt";
    const std::string line = "cd " + quoted(cwd) + " && env -u LANECLASH_ASSETS_DIR -u LANECLASH_DATA_DIR " +
                             command + " > " + quoted(out) + " 2>&1";
    const int status = std::system(line.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

class AssetFolderTest : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(app_test::laneclashBinary()))
            GTEST_SKIP() << "the laneclash program is not built at " << app_test::laneclashBinary();
        fs::create_directories(elsewhere);
    }
    // Folders deep enough that the program's search above itself stays inside the temporary folder.
    app_test::TempFolder folder{"laneclash-asset-folder"};
    const fs::path elsewhere = folder.path / "somewhere" / "else";
    const fs::path data = folder.path / "data";
    const std::string run = " --headless --frames 5 --fixed-dt 0.02 --seed 1 --data-dir " + quoted(data);
};

TEST_F(AssetFolderTest, WithoutAnAssetFolderTheProgramSaysSoAndWritesNothing) {
    const fs::path program = folder.path / "a" / "b" / "bin" / "laneclash";
    placeProgram(program);
    const fs::path notAssets = folder.path / "empty";
    fs::create_directories(notAssets);

    struct Case {
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        {run, "the asset folder was not found"},
        {run + " --assets " + quoted(notAssets), "is not an asset folder"},
        {run + " --assets " + quoted(folder.path / "missing"), "is not an asset folder"},
        {" validate", "the asset folder was not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome r = runIn(elsewhere, launch(program) + c.arguments, folder.path);
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("--assets D"), std::string::npos) << "says how to name one:\n" << r.output;
        EXPECT_FALSE(fs::exists(data)) << "nothing is written before the assets are found";
    }
}

TEST_F(AssetFolderTest, AProgramFindsTheAssetFolderBesideIt) {
    const fs::path program = folder.path / "portable" / "laneclash";
    placeProgram(program);
    app_test::writeTestAssets(program.parent_path() / "assets");
    const Outcome r = runIn(elsewhere, launch(program) + run, folder.path);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("laneclash: 5 frames"), std::string::npos) << r.output;
}

TEST_F(AssetFolderTest, AnInstalledProgramRunsFromAnyFolder) {
    if (std::system("command -v cmake > /dev/null 2>&1") != 0) GTEST_SKIP() << "cmake is not on the path";
    const fs::path prefix = folder.path / "prefix";
    const fs::path build = app_test::laneclashBinary().parent_path();
    const Outcome install =
        runIn(elsewhere, "cmake --install " + quoted(build) + " --prefix " + quoted(prefix), folder.path);
    ASSERT_EQ(install.exitCode, 0) << install.output;
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/laneclash/assets/ProjectSettings.json"));

    const std::string program = launch(prefix / "bin" / "laneclash");
    const Outcome game = runIn(elsewhere, program + run, folder.path);
    EXPECT_EQ(game.exitCode, 0) << game.output;
    EXPECT_NE(game.output.find("laneclash: 5 frames"), std::string::npos) << game.output;
    const Outcome validate = runIn(elsewhere, program + " validate", folder.path);
    EXPECT_EQ(validate.exitCode, 0) << validate.output;
    EXPECT_NE(validate.output.find(": no problems"), std::string::npos) << validate.output;
}

}  // namespace
