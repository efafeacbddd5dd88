// Bad data: each problem gets one error naming the file, the object path and the field, the
// scene is refused whole (nothing is created, the loaded scene stays), and nothing crashes.
#include <algorithm>
#include <map>

#include "data_test_support.h"
#include "platform/data/preferences.h"
#include "platform/data/project_settings.h"
#include "platform/data/scene_manager.h"

using namespace engine;
using namespace data_test;

namespace {

struct BadCase {
    const char* name;
    std::map<std::string, std::string> files;  // Besides Scenes/Bad.scene.json when `scene` is set.
    std::string scene;                         // The objects list of Scenes/Bad.scene.json.
    DataError expected;                        // `message` is a fragment of the message.
};

std::string withProbe(const std::string& fields) {
    return R"([ { "name": "A", "components": [ { "type": "Probe", "fields": )" + fields + " } ] } ]";
}
// A holds AllKinds whose OnPlain list is `calls`, B a Probe, C nothing.
std::string withCalls(const std::string& calls) {
    return R"([ { "name": "A", "components": [ { "type": "AllKinds", "fields": { "OnPlain": )" + calls +
           R"( } } ] }, { "name": "B", "components": [ { "type": "Probe" } ] }, { "name": "C" } ])";
}
std::string withKinds(const std::string& fields) {
    return R"([ { "name": "A", "components": [ { "type": "AllKinds", "fields": )" + fields +
           R"( } ] }, { "name": "B" } ])";
}

// An object A with Rules whose required references name B (which has a Probe), plus `fields`.
std::string withRules(const std::string& fields) {
    return R"([ { "name": "A", "components": [ { "type": "Rules", "fields": { "Must": "B", "Buddy": "B")" +
           std::string(fields.empty() ? "" : ", ") + fields +
           R"( } } ] }, { "name": "B", "components": [ { "type": "Probe" } ] }, { "name": "C" } ])";
}

const std::vector<BadCase>& cases() {
    static const std::vector<BadCase> list = {
        {"unknown component type",
         {},
         R"([ { "name": "A", "children": [ { "name": "Kid", "components": [ { "type": "Nope" } ] } ] } ])",
         {"Scenes/Bad.scene.json", "A/Kid", "components[0]", "unknown component type \"Nope\""}},
        {"unknown field",
         {},
         withProbe(R"({ "Idd": 1 })"),
         {"Scenes/Bad.scene.json", "A", "Probe.Idd", "unknown field of Probe"}},
        {"value of the wrong kind",
         {},
         withProbe(R"({ "Id": "five" })"),
         {"Scenes/Bad.scene.json", "A", "Probe.Id", "expected an integer, got \"five\""}},
        {"wrong kind inside a list of records",
         {},
         withKinds(R"({ "Steps": [ {}, { "delay": true } ] })"),
         {"Scenes/Bad.scene.json", "A", "AllKinds.Steps[1].delay", "expected a number, got true"}},
        {"list of the wrong length",
         {},
         withKinds(R"({ "Switches": [true] })"),
         {"Scenes/Bad.scene.json", "A", "AllKinds.Switches", "expected a list of 3"}},
        {"unknown enum name",
         {},
         withKinds(R"({ "Feeling": "Grumpy" })"),
         {"Scenes/Bad.scene.json", "A", "AllKinds.Feeling",
          "unknown Mood value \"Grumpy\" (one of Calm, Angry, Sleepy)"}},
        {"reference to nothing",
         {},
         withKinds(R"({ "Other": "A/Ghost" })"),
         {"Scenes/Bad.scene.json", "A", "AllKinds.Other", "no object \"A/Ghost\" in this scene"}},
        {"reference to a missing component",
         {},
         withKinds(R"({ "Buddy": "B" })"),
         {"Scenes/Bad.scene.json", "A", "AllKinds.Buddy", "object \"B\" has no Probe"}},
        {"call to a method that is not bindable",
         {},
         withKinds(R"({ "OnPlain": [ { "target": "A", "component": "Probe", "method": "Explode" } ] })"),
         {"Scenes/Bad.scene.json", "A", "AllKinds.OnPlain[0]", "Probe has no bindable method \"Explode\""}},
        {"call with an argument of the wrong kind",
         {},
         withKinds(
             R"({ "OnPlain": [ { "target": "A", "component": "Probe", "method": "SetLevel", "argument": "three" } ] })"),
         {"Scenes/Bad.scene.json", "A", "AllKinds.OnPlain[0]", "Probe.SetLevel takes int, got \"three\""}},
        {"call target that is missing",
         {},
         withKinds(
             R"({ "OnPlain": [ { "target": "Nobody", "component": "GameObject", "method": "SetActive", "argument": true } ] })"),
         {"Scenes/Bad.scene.json", "A", "AllKinds.OnPlain[0].target", "no object \"Nobody\""}},
        {"call naming an object that is not there",
         {},
         withCalls(R"([ { "target": "B", "component": "Probe", "method": "Aim", "argument": "Ghost" } ])"),
         {"Scenes/Bad.scene.json", "A", "AllKinds.OnPlain[0].argument", "no object \"Ghost\" in this scene"}},
        {"call naming an object without the component it takes",
         {},
         withCalls(R"([ { "target": "B", "component": "Probe", "method": "Pair", "argument": "C" } ])"),
         {"Scenes/Bad.scene.json", "A", "AllKinds.OnPlain[0].argument", "object \"C\" has no Probe"}},
        {"missing template",
         {},
         R"([ { "name": "Level", "children": [ { "template": "Templates/Gone", "name": "G" } ] } ])",
         {"Scenes/Bad.scene.json", "Level/G", "template", "no template \"Templates/Gone\""}},
        {"override of an object the template lacks",
         {{"Templates/T.template.json", R"({ "name": "T" })"}},
         R"([ { "template": "Templates/T", "overrides": { "Nope": { "active": false } } } ])",
         {"Scenes/Bad.scene.json", "T", "overrides.Nope", "no object \"Nope\" in this template instance"}},
        {"cycle of template instances",
         {{"Templates/Loop1.template.json",
           R"({ "name": "L1", "children": [ { "template": "Templates/Loop2" } ] })"},
          {"Templates/Loop2.template.json",
           R"({ "name": "L2", "children": [ { "template": "Templates/Loop1" } ] })"}},
         R"([ { "template": "Templates/Loop1" } ])",
         {"Templates/Loop2.template.json", "L2/Loop1", "template",
          "template instances form a cycle: Templates/Loop1 -> Templates/Loop2 -> Templates/Loop1"}},
        {"bad value inside a template",
         {{"Templates/T.template.json",
           R"({ "name": "T", "components": [ { "type": "Probe", "fields": { "Id": 1.5 } } ] })"}},
         R"([ { "template": "Templates/T", "name": "First" }, { "template": "Templates/T", "name": "Second" } ])",
         {"Templates/T.template.json", "T", "Probe.Id", "expected an integer, got 1.5"}},
        {"unknown asset type",
         {{"Shared/Odd.asset.json", R"({ "type": "Nope" })"}},
         withKinds(R"({ "Shared": "Shared/Odd" })"),
         {"Shared/Odd.asset.json", "", "type", "unknown asset type \"Nope\""}},
        {"missing asset",
         {},
         withKinds(R"({ "Shared": "Shared/Nothing" })"),
         {"Scenes/Bad.scene.json", "A", "AllKinds.Shared", "no asset \"Shared/Nothing\""}},
        {"asset path leaving the asset folder",
         {},
         withKinds(R"({ "Shared": "../outside" })"),
         {"Scenes/Bad.scene.json", "A", "AllKinds.Shared",
          "must be a relative path inside the asset folder"}},
        {"unknown tag",
         {},
         R"([ { "name": "A", "tag": "Nope" } ])",
         {"Scenes/Bad.scene.json", "A", "tag", "unknown tag \"Nope\""}},
        {"unknown layer name",
         {},
         R"([ { "name": "A", "layer": "Nope" } ])",
         {"Scenes/Bad.scene.json", "A", "layer", "unknown layer \"Nope\""}},
        {"position beyond a float",
         {},
         R"([ { "name": "A", "position": [0, 1e39, 0] } ])",
         {"Scenes/Bad.scene.json", "A", "position",
          "expected [x, y, z] of numbers that fit a float, got a list of 3"}},
        {"misspelt object key",
         {},
         R"([ { "name": "A", "positon": [0, 0, 0] } ])",
         {"Scenes/Bad.scene.json", "A", "positon", "unknown key of an object"}},
        {"required reference that is null",
         {},
         withRules(R"("Must": null)"),
         {"Scenes/Bad.scene.json", "A", "Rules.Must", "a required object reference cannot be null"}},
        {"required reference left out",
         {},
         R"([ { "name": "A", "components": [ { "type": "Rules", "fields": { "Must": "A" } } ] } ])",
         {"Scenes/Bad.scene.json", "A", "Rules.Buddy", "a required component reference is not set"}},
        {"required reference to an object of the wrong type",
         {},
         withRules(R"("Buddy": "C")"),
         {"Scenes/Bad.scene.json", "A", "Rules.Buddy", "object \"C\" has no Probe"}},
        {"reference required while a flag is set",
         {},
         withRules(R"("Strict": true)"),
         {"Scenes/Bad.scene.json", "A", "Rules.Spare", "a required object reference is not set"}},
        {"required reference left out in a template",
         {{"Templates/T.template.json",
           R"({ "name": "T", "components": [ { "type": "Rules", "fields": { "Must": "T", "Buddy": null } } ] })"}},
         R"([ { "template": "Templates/T", "overrides": {} } ])",
         {"Templates/T.template.json", "T", "Rules.Buddy", "a required component reference cannot be null"}},
        {"required reference left out in a data asset",
         {{"Shared/L.asset.json", R"({ "type": "Linked", "fields": { "Gain": 0.5 } })"}},
         withRules(R"("Link": "Shared/L")"),
         {"Shared/L.asset.json", "", "Linked.Next", "a required asset reference is not set"}},
        {"number out of its range",
         {},
         withRules(R"("Volume": 3)"),
         {"Scenes/Bad.scene.json", "A", "Rules.Volume", "3 is outside the range 0 to 1"}},
        {"count beyond the authored maximum",
         {},
         withRules(R"("Many": 50000000)"),
         {"Scenes/Bad.scene.json", "A", "Rules.Many", "50000000 is outside the range 0 to 10000"}},
        {"negative count",
         {},
         withRules(R"("Many": -1)"),
         {"Scenes/Bad.scene.json", "A", "Rules.Many", "-1 is outside the range 0 to 10000"}},
        {"number of a list out of its range",
         {},
         withRules(R"("Levels": [0.5, 1, 1.5])"),
         {"Scenes/Bad.scene.json", "A", "Rules.Levels[2]", "1.5 is outside the range 0 to 1"}},
        {"number beyond a double",
         {},
         withRules(R"("Volume": 1e309)"),
         {"Scenes/Bad.scene.json", "", "", "malformed JSON: number overflow parsing '1e309'"}},
        {"malformed JSON",
         {{"Scenes/Bad.scene.json", "{ \"objects\": [\n  { \"name\": \"A\",, } ] }"}},
         "",
         {"Scenes/Bad.scene.json", "", "", "malformed JSON: parse error at line 2, column 17"}},
    };
    return list;
}

class BadInputTest : public DataTest {};

TEST_F(BadInputTest, EachProblemIsOneErrorAndTheSceneIsRefused) {
    write("Scenes/Good.scene.json", R"({ "objects": [ { "name": "Keep" } ] })");
    install();
    ASSERT_TRUE(SceneManager::LoadSceneFileNow(root / "Scenes/Good.scene.json").ok());
    for (const BadCase& c : cases()) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root / "Templates");
        std::filesystem::remove_all(root / "Shared");
        for (const auto& [file, text] : c.files) write(file, text);
        if (!c.scene.empty()) write("Scenes/Bad.scene.json", R"({ "objects": )" + c.scene + " }");
        const size_t objectsBefore = ObjectRegistry::liveCount();

        SceneLoadResult result = SceneManager::LoadSceneFileNow(root / "Scenes/Bad.scene.json");

        EXPECT_FALSE(result.ok());
        ASSERT_EQ(result.errors.size(), 1u) << result.errors.text();
        const DataError& e = result.errors.list().front();
        EXPECT_EQ(e.file, c.expected.file);
        EXPECT_EQ(e.object, c.expected.object);
        EXPECT_EQ(e.field, c.expected.field);
        EXPECT_NE(e.message.find(c.expected.message), std::string::npos) << e.text();
        EXPECT_TRUE(log.contains(e.text(), LogLevel::Error)) << "the refused load logs every problem";
        EXPECT_EQ(ObjectRegistry::liveCount(), objectsBefore) << "nothing was created";
        EXPECT_EQ(SceneManager::sceneCount(), 1);
        EXPECT_NE(find("Keep"), nullptr) << "the loaded scene stays";
    }
}

// Symbolic links inside the asset folder that lead out of it: what they name is refused, the
// problem naming the file as data wrote it, and nothing outside is read.
TEST_F(BadInputTest, LinksLeadingOutOfTheAssetFolderAreRefused) {
    const std::filesystem::path outside = root.string() + "-outside";
    WriteText(outside / "Leak.asset.json", R"({ "type": "Counter", "fields": { "Start": 7 } })");
    WriteText(outside / "Templates/T.template.json", R"({ "name": "T" })");
    WriteText(outside / "Lnk.template.json", R"({ "name": "L" })");
    struct LinkCase {
        const char* name;
        const char* link;    // Under the asset folder.
        const char* target;  // Under the outside folder.
        std::string scene;
        DataError expected;
    };
    const LinkCase cases[] = {
        {"data asset",
         "Shared/Leak.asset.json",
         "Leak.asset.json",
         withKinds(R"({ "Shared": "Shared/Leak" })"),
         {"Shared/Leak.asset.json", "", "", "outside the asset folder"}},
        {"template instance in a linked folder",
         "Templates",
         "Templates",
         R"([ { "template": "Templates/T" } ])",
         {"Scenes/Bad.scene.json", "T", "template", "outside the asset folder"}},
        {"template reference",
         "Templates/Lnk.template.json",
         "Lnk.template.json",
         withKinds(R"({ "Other": { "template": "Templates/Lnk" } })"),
         {"Templates/Lnk.template.json", "", "", "outside the asset folder"}},
    };
    install();
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root / "Templates");
        std::filesystem::remove_all(root / "Shared");
        std::filesystem::create_directories((root / c.link).parent_path());
        std::filesystem::create_symlink(outside / c.target, root / c.link);
        write("Scenes/Bad.scene.json", R"({ "objects": )" + c.scene + " }");

        SceneLoadResult result = SceneManager::LoadSceneFileNow(root / "Scenes/Bad.scene.json");

        EXPECT_FALSE(result.ok());
        ASSERT_EQ(result.errors.size(), 1u) << result.errors.text();
        const DataError& e = result.errors.list().front();
        EXPECT_EQ(e.file, c.expected.file);
        EXPECT_EQ(e.object, c.expected.object);
        EXPECT_EQ(e.field, c.expected.field);
        EXPECT_NE(e.message.find(c.expected.message), std::string::npos) << e.text();
    }
    std::filesystem::remove_all(outside);
}

// Values of every JSON shape in every field: always an error or a value, never a crash.
TEST_F(BadInputTest, OddValuesInAnyFieldNeverCrash) {
    install();
    const char* odd[] = {"null",
                         "true",
                         "-7",
                         "1e39",
                         "18446744073709551615",
                         "\"\"",
                         "\"#GG0000\"",
                         "[]",
                         "[1, \"a\", null]",
                         "{}",
                         "{ \"object\": 3 }",
                         "{ \"template\": \"../x\" }",
                         "[{}]",
                         "[{ \"method\": 1 }]",
                         "[{ \"component\": \"Probe\", \"method\": \"Receive\" }]"};
    for (const FieldInfo* field : TypeRegistry::get().find("AllKinds")->allFields()) {
        for (const char* value : odd) {
            write("Scenes/Odd.scene.json",
                  R"({ "objects": [ { "name": "A", "components": [ { "type": "AllKinds", "fields": { ")" +
                      field->name + "\": " + value + " } } ] } ] }");
            SceneLoadResult result = SceneManager::LoadSceneFileNow(root / "Scenes/Odd.scene.json");
            EXPECT_TRUE(result.ok() || !result.errors.empty()) << field->name << " = " << value;
        }
    }
}

// Text that is not what the file should hold, from empty files to deep nesting, fed to every
// kind of data file: always a clear problem naming the file (or, for the preference store, a
// warning and an empty store), never a crash.
TEST_F(BadInputTest, MalformedFilesOfEveryKindAreRefusedWithoutCrashing) {
    std::string deepChildren = R"({ "objects": [ )";
    for (int i = 0; i < 3000; ++i) deepChildren += R"({ "name": "n", "children": [ )";
    for (int i = 0; i < 3000; ++i) deepChildren += "] }";
    deepChildren += " ] }";
    struct Text {
        std::string text;
        bool jsonObject;  // Well-formed JSON object, wrong only in what it holds.
    };
    const Text texts[] = {
        {"", false},
        {"  \n ", false},
        {"\xEF\xBB\xBF", false},
        {"null", false},
        {"42", false},
        {"\"text\"", false},
        {"[]", false},
        {"{", false},
        {R"({ "objects": [ { "name": "A" )", false},
        {std::string("{\"a\": \"\0\x01\x02\"}", 11), false},
        {"{ \"a\": \"\xff\xfe\" }", false},
        {"/* a comment that never ends", false},
        {std::string(100000, '['), false},
        // Numbers beyond a double: the library reports these with an error of its own kind.
        {R"({ "a": 1e309 })", false},
        {R"({ "objects": [ { "name": "A", "position": [0, -1e400, 0] } ], "type": "Counter" })", false},
        {R"({ "objects": 5 })", true},
        {R"({ "objects": [5, null, "x", []], "type": 3 })", true},
        {deepChildren, true},
    };
    write("Scenes/Uses.scene.json", R"({ "objects": [ { "template": "Templates/T" },
        { "name": "B", "components": [ { "type": "AllKinds", "fields": { "Shared": "Shared/A" } } ] } ] })");
    install();
    for (size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE("text " + std::to_string(i));
        for (const char* file : {"Scenes/Bad.scene.json", "Templates/T.template.json", "Shared/A.asset.json",
                                 "ProjectSettings.json", "PlayerPrefs.json"})
            write(file, texts[i].text);

        SceneLoadResult scene = SceneManager::LoadSceneFileNow(root / "Scenes/Bad.scene.json");
        EXPECT_FALSE(scene.ok());
        ASSERT_FALSE(scene.errors.empty());
        EXPECT_EQ(scene.errors.list().front().file, "Scenes/Bad.scene.json");

        SceneLoadResult uses = SceneManager::LoadSceneFileNow(root / "Scenes/Uses.scene.json");
        EXPECT_FALSE(uses.ok());
        const auto names = [&](const std::string& file) {
            return std::any_of(uses.errors.list().begin(), uses.errors.list().end(),
                               [&](const DataError& e) { return e.file == file; });
        };
        EXPECT_TRUE(names("Templates/T.template.json")) << uses.errors.text();
        EXPECT_TRUE(names("Shared/A.asset.json")) << uses.errors.text();

        DataErrors settingsErrors;
        const ProjectSettings settings =
            LoadProjectSettings(root / "ProjectSettings.json", "ProjectSettings.json", settingsErrors);
        EXPECT_FALSE(settingsErrors.empty());
        EXPECT_EQ(settings.fixedTimestep, 0.02f) << "the defaults stand in";

        log.clear();
        PreferenceStore prefs(root / "PlayerPrefs.json");
        EXPECT_EQ(log.count(LogLevel::Error), 0u);
        if (!texts[i].jsonObject) {
            EXPECT_EQ(log.count(LogLevel::Warning), 1u) << "reported once";
            EXPECT_FALSE(prefs.HasKey("a"));
        }
    }
}

TEST_F(BadInputTest, BrokenProjectSettingsAreReportedAtInstallAndTheDefaultsStandIn) {
    write("ProjectSettings.json",
          R"({ "fixedTimestep": "fast", "layers": { "18": 5 }, "scenes": ["../Out"] })");
    install();
    EXPECT_EQ(data->settingsErrors().size(), 3u) << data->settingsErrors().text();
    EXPECT_TRUE(log.contains(
        "ProjectSettings.json: fixedTimestep: expected seconds above 0 and at most 1, got \"fast\"",
        LogLevel::Error));
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_TRUE(data->settings().buildScenes.empty());
}

}  // namespace
