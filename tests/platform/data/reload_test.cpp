// Loading a scene again, as every level start does: the files it was read from are parsed and
// expanded once and kept, so each later load must still see every edit, removal, breakage and
// redirection of the scene file, of the templates it expands (nested ones too) and of the assets
// it names.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data_test_support.h"
#include "platform/data/scene_manager.h"

using namespace engine;
using namespace data_test;

namespace {

// A scene holding an instance of Outer, which holds an instance of Inner; each file sets one Id.
constexpr const char* kScene = R"({ "objects": [
  { "name": "Top", "components": [ { "type": "Probe", "fields": { "Id": 10 } } ],
    "children": [ { "template": "Templates/Outer", "name": "Outer" } ] } ] })";
constexpr const char* kOuter =
    R"({ "name": "Outer", "components": [ { "type": "Probe", "fields": { "Id": 20 } } ],
  "children": [ { "template": "Templates/Inner", "name": "Inner" } ] })";
constexpr const char* kInner = R"({ "name": "Inner", "components": [
  { "type": "Probe", "fields": { "Id": 30 } },
  { "type": "AllKinds", "fields": { "Shared": "Shared/Counter",
                                    "Crowd": [ "Inner", { "template": "Templates/Extra" } ] } } ] })";
constexpr const char* kExtra = R"({ "name": "Extra" })";
constexpr const char* kCounter = R"({ "type": "Counter", "fields": { "Start": 1 } })";

// Replaces the first `from` in `text` by `to`.
std::string edited(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

class ReloadTest : public DataTest {
protected:
    ReloadTest() {
        write("Scenes/Level.scene.json", kScene);
        write("Templates/Outer.template.json", kOuter);
        write("Templates/Inner.template.json", kInner);
        write("Templates/Extra.template.json", kExtra);
        write("Shared/Counter.asset.json", kCounter);
        install();
    }
    SceneLoadResult load() { return SceneManager::LoadSceneFileNow(root / "Scenes/Level.scene.json"); }
    // The Ids of Top, Outer and Inner after a load that must succeed.
    std::vector<int> ids() {
        const SceneLoadResult loaded = load();
        EXPECT_TRUE(loaded.ok()) << loaded.errors.text();
        std::vector<int> out;
        for (const char* path : {"Top", "Top/Outer", "Top/Outer/Inner"}) {
            GameObject* o = find(path);
            out.push_back(o != nullptr ? o->GetComponent<Probe>()->Id : -1);
        }
        return out;
    }
};

TEST_F(ReloadTest, EachLoadSeesAnEditOfTheSceneOrOfANestedTemplateEvenOfTheSameSize) {
    ASSERT_EQ(ids(), (std::vector<int>{10, 20, 30}));
    ASSERT_EQ(ids(), (std::vector<int>{10, 20, 30})) << "a load with nothing changed";
    // Same-size edits, written at once: neither the size nor (at the clock's resolution) the
    // modification time tells them apart.
    struct Edit {
        const char* file;
        std::string text;
        std::vector<int> expected;
    };
    const Edit edits[] = {
        {"Templates/Inner.template.json", edited(kInner, "30", "31"), {10, 20, 31}},
        {"Templates/Outer.template.json", edited(kOuter, "20", "21"), {10, 21, 31}},
        {"Scenes/Level.scene.json", edited(kScene, "10", "11"), {11, 21, 31}},
        {"Templates/Inner.template.json", kInner, {11, 21, 30}},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.file);
        write(e.file, e.text);
        EXPECT_EQ(ids(), e.expected);
        EXPECT_EQ(ids(), e.expected) << "the edit stays seen";
    }
}

TEST_F(ReloadTest, AFileBrokenRemovedOrRedirectedAfterALoadIsReportedOnEveryLaterLoad) {
    const std::filesystem::path outside = MakeTempFolder("laneclash-reload-outside");
    WriteText(outside / "Inner.template.json", kInner);  // The same text, outside the folder.
    struct Case {
        const char* name;
        std::function<void()> spoil;
        DataError expected;  // `message` is a part of the message.
    };
    const std::filesystem::path inner = root / "Templates/Inner.template.json";
    const Case cases[] = {
        {"nested template made malformed",
         [&] { write("Templates/Inner.template.json", edited(kInner, "30", "3,")); },
         {"Templates/Inner.template.json", "", "", "malformed JSON"}},
        {"nested template removed",
         [&] { std::filesystem::remove(inner); },
         {"Templates/Outer.template.json", "Outer/Inner", "template", "no template \"Templates/Inner\""}},
        {"nested template turned into a link out of the folder",
         [&] {
             std::filesystem::remove(inner);
             std::filesystem::create_symlink(outside / "Inner.template.json", inner);
         },
         {"Templates/Outer.template.json", "Outer/Inner", "template", "outside the asset folder"}},
        {"scene made malformed",
         [&] { write("Scenes/Level.scene.json", edited(kScene, "10", "1,")); },
         {"Scenes/Level.scene.json", "", "", "malformed JSON"}},
        {"asset removed",
         [&] { std::filesystem::remove(root / "Shared/Counter.asset.json"); },
         {"Templates/Inner.template.json", "Inner", "AllKinds.Shared", "no asset \"Shared/Counter\""}},
        {"template a reference in a list names removed",
         [&] { std::filesystem::remove(root / "Templates/Extra.template.json"); },
         {"Templates/Inner.template.json", "Inner", "AllKinds.Crowd[1]", "no template \"Templates/Extra\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(ids(), (std::vector<int>{10, 20, 30}));
        c.spoil();
        for (int attempt = 0; attempt < 2; ++attempt) {
            const SceneLoadResult result = load();
            EXPECT_FALSE(result.ok());
            ASSERT_EQ(result.errors.size(), 1u) << result.errors.text();
            const DataError& e = result.errors.list().front();
            EXPECT_EQ(e.file, c.expected.file);
            EXPECT_EQ(e.object, c.expected.object);
            EXPECT_EQ(e.field, c.expected.field);
            EXPECT_NE(e.message.find(c.expected.message), std::string::npos) << e.text();
        }
        // Mended, it loads again.
        std::filesystem::remove(inner);
        write("Templates/Inner.template.json", kInner);
        write("Scenes/Level.scene.json", kScene);
        write("Shared/Counter.asset.json", kCounter);
        write("Templates/Extra.template.json", kExtra);
    }
    EXPECT_EQ(ids(), (std::vector<int>{10, 20, 30}));
    std::filesystem::remove_all(outside);
}

}  // namespace
