// `laneclash validate`: every problem of a folder of broken files, one line each naming the
// file, the object path and the field, and a failing exit code; a clean file passes.
#include "platform/data/validate.h"

#include <sstream>

#include "data_test_support.h"

using namespace engine;
using namespace data_test;

namespace {

const std::filesystem::path kBroken = std::filesystem::path(LANECLASH_TEST_DIR) / "fixtures/broken";

class ValidateTest : public ::testing::Test {
protected:
    ValidateTest() {
        Log::setConsoleEnabled(false);
        RegisterTestTypes();
    }
    int run(const std::vector<std::string>& files, const std::filesystem::path& root) {
        std::ostringstream out;
        const int code = RunValidate(files, out, root);
        text = out.str();
        std::istringstream in(text);
        lines.clear();
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return code;
    }
    bool printed(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::string text;
    std::vector<std::string> lines;
    LogCapture log;
};

TEST_F(ValidateTest, ABrokenFolderListsEveryProblemAndFails) {
    const char* const expected[] = {
        "ProjectSettings.json: layers.40: layer numbers go from 0 to 31",
        "ProjectSettings.json: fixedTimestep: expected seconds above 0 and at most 1, got 0",
        "ProjectSettings.json: scenes[1]: no scene \"Scenes/Missing\" (Scenes/Missing.scene.json not found)",
        "Scenes/Level.scene.json: object \"Nothing\", components[0]: unknown component type \"Nope\"",
        "Scenes/Level.scene.json: object \"Typo\", Probe.Idd: unknown field of Probe",
        "Scenes/Level.scene.json: object \"WrongKind\", Probe.Id: expected an integer, got \"five\"",
        "Scenes/Level.scene.json: object \"Lost\", AllKinds.Other: no object \"Ghost\" in this scene",
        "Scenes/Level.scene.json: object \"Moody\", AllKinds.Feeling: unknown Mood value \"Grumpy\" (one of "
        "Calm, Angry, "
        "Sleepy)",
        "Scenes/Level.scene.json: object \"Level/Gate\", template: no template \"Templates/Gone\" "
        "(Templates/Gone.template.json not found)",
        "Scenes/Level.scene.json: object \"Rival\", layer: unknown layer \"Opponent\" (layers are named in "
        "ProjectSettings.json)",
        "Scenes/Level.scene.json: object \"Rival\", tag: unknown tag \"Enemy\" (tags are listed in "
        "ProjectSettings.json)",
        "Shared/Odd.asset.json: type: unknown asset type \"NoSuchAsset\"",
        "Shared/Broken.asset.json: malformed JSON: parse error at line 1, column 45: syntax error while "
        "parsing object "
        "key - unexpected ','; expected string literal",
        "Shared/Counter.asset.json: Counter.Start: expected an integer, got 3.5",
        "Shared/Counter.asset.json: Counter.Next: no asset \"Shared/Nowhere\" (Shared/Nowhere.asset.json not "
        "found)",
        "Templates/Loop.template.json: object \"Loop/Inner\", template: template instances form a cycle: "
        "Templates/Loop -> Templates/Loop",
    };
    EXPECT_EQ(run({}, kBroken), 1);
    for (const char* line : expected) EXPECT_TRUE(printed(line)) << line << "\n--- printed:\n" << text;
    EXPECT_EQ(lines.size(), std::size(expected) + 1) << "each problem once, and nothing else:\n" << text;
    EXPECT_EQ(lines.back(), "checked 6 files: 16 problems");
}

TEST_F(ValidateTest, NamedFilesAreCheckedAloneAndACleanOnePasses) {
    const auto root = MakeTempFolder("laneclash-validate");
    WriteText(root / "Scenes/Fine.scene.json",
              R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe" } ] } ] })");
    WriteText(root / "Notes.txt", "not data");

    EXPECT_EQ(run({(root / "Scenes/Fine.scene.json").string()}, root), 0) << text;
    EXPECT_EQ(text, "checked 1 file: no problems\n");

    EXPECT_EQ(run({(kBroken / "Shared/Counter.asset.json").string()}, kBroken), 1);
    EXPECT_EQ(lines.size(), 3u) << "only that file's two problems:\n" << text;

    EXPECT_EQ(run({(root / "Notes.txt").string(), (root / "Gone.scene.json").string()}, root), 1);
    EXPECT_TRUE(printed((root / "Gone.scene.json").string() + ": no such file or folder")) << text;
    EXPECT_NE(text.find("Notes.txt: not a data file"), std::string::npos) << text;

    EXPECT_EQ(run({}, root / "no-such-folder"), 1) << "a missing asset folder is not a clean one";
    EXPECT_NE(text.find("no such asset folder"), std::string::npos) << text;
    std::filesystem::remove_all(root);
}

// A number too large for a double, in each kind of data file: one problem naming the file, and
// validate still lists the rest.
TEST_F(ValidateTest, NumbersBeyondADoubleAreProblemsOfTheirFile) {
    const auto root = MakeTempFolder("laneclash-validate");
    WriteText(root / "ProjectSettings.json", R"({ "fixedTimestep": 1e309 })");
    WriteText(root / "Scenes/Big.scene.json",
              R"({ "objects": [ { "name": "A", "position": [0, 1e309, 0] } ] })");
    WriteText(root / "Templates/Big.template.json", R"({ "name": "T", "scale": [-1e400, 1, 1] })");
    WriteText(root / "Shared/Big.asset.json", R"({ "type": "Counter", "fields": { "Start": 1e309 } })");
    WriteText(root / "Other.json", "[1e309]");

    EXPECT_EQ(run({}, root), 1) << text;
    for (const char* file : {"ProjectSettings.json", "Scenes/Big.scene.json", "Templates/Big.template.json",
                             "Shared/Big.asset.json", "Other.json"}) {
        const bool named = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.rfind(std::string(file) + ": malformed JSON: number overflow", 0) == 0;
        });
        EXPECT_TRUE(named) << file << "\n" << text;
    }
    EXPECT_EQ(lines.back(), "checked 5 files: 5 problems");
    std::filesystem::remove_all(root);
}

TEST_F(ValidateTest, FilesLinkedFromOutsideTheAssetFolderAreProblems) {
    const auto root = MakeTempFolder("laneclash-validate");
    const auto outside = MakeTempFolder("laneclash-validate-outside");
    WriteText(outside / "Secret.asset.json", R"({ "type": "Counter" })");
    WriteText(root / "Scenes/Fine.scene.json", R"({ "objects": [] })");
    std::filesystem::create_directories(root / "Shared");
    std::filesystem::create_symlink(outside / "Secret.asset.json", root / "Shared/Secret.asset.json");

    EXPECT_EQ(run({}, root), 1) << text;
    ASSERT_EQ(lines.size(), 2u) << text;
    EXPECT_EQ(lines[0].rfind("Shared/Secret.asset.json: the file resolves to ", 0), 0u) << text;
    EXPECT_NE(lines[0].find("outside the asset folder"), std::string::npos) << text;
    std::filesystem::remove_all(root);
    std::filesystem::remove_all(outside);
}

}  // namespace
