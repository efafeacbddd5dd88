// A read through a reference that names nothing says which object and field hold it: the
// description in every build, and in debug builds the stop with that description.
#include "data_test_support.h"
#include "platform/data/handle_describer.h"
#include "platform/data/scene_manager.h"

using namespace engine;
using namespace data_test;

namespace {

class NullReferenceTest : public DataTest {
protected:
    AllKinds& load() {
        write("Scenes/S.scene.json", R"({ "objects": [ { "name": "Level", "children": [ { "name": "A",
            "components": [ { "type": "AllKinds", "fields": {
              "Crowd": ["Level/A", null], "Steps": [ {}, { "target": null } ],
              "OnPlain": [ { "target": null, "component": "GameObject", "method": "SetActive", "argument": true } ] } } ] } ] } ] })");
        install();
        const SceneLoadResult loaded = SceneManager::LoadSceneFileNow(root / "Scenes/S.scene.json");
        EXPECT_TRUE(loaded.ok()) << loaded.errors.text();
        return *find("Level/A")->GetComponent<AllKinds>();
    }
};

TEST_F(NullReferenceTest, AHandleIsDescribedByItsObjectAndField) {
    AllKinds& kinds = load();
    const struct {
        const void* handle;
        std::string expected;
    } cases[] = {
        {&kinds.Other, R"(object "Level/A", AllKinds.Other)"},
        {&kinds.Buddy, R"(object "Level/A", AllKinds.Buddy)"},
        {&kinds.Crowd[1], R"(object "Level/A", AllKinds.Crowd[1])"},
        {&kinds.Steps[1].target, R"(object "Level/A", AllKinds.Steps[1].target)"},
        {&kinds.First.target, R"(object "Level/A", AllKinds.First.target)"},
        {&kinds.OnPlain.calls[0].target, R"(object "Level/A", AllKinds.OnPlain[0].target)"},
    };
    for (const auto& c : cases) EXPECT_EQ(DescribeHandle(c.handle), c.expected);
    const Ref<GameObject> local;
    EXPECT_EQ(DescribeHandle(&local), "") << "a handle outside every declared field";
}

TEST_F(NullReferenceTest, ReadingANullReferenceStopsNamingTheObjectAndField) {
#ifdef NDEBUG
    GTEST_SKIP() << "references are checked on every read in debug builds only";
#else
    AllKinds& kinds = load();
    EXPECT_DEATH(kinds.Other->name(), R"(null reference read: object "Level/A", AllKinds\.Other)");
    EXPECT_DEATH(kinds.Steps[1].target->name(),
                 R"(null reference read: object "Level/A", AllKinds\.Steps\[1\]\.target)");
#endif
}

}  // namespace
