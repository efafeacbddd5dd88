// Templates: instances with overrides in a scene, references that stay inside each instance,
// live copies of file templates and of scene objects.
#include <algorithm>

#include "data_test_support.h"
#include "platform/data/scene_manager.h"

using namespace engine;
using namespace data_test;

namespace {

// A gate whose fields refer into itself: its sign, its own probe, a call on its sign.
constexpr const char* kGateTemplate = R"({
  "name": "Gate",
  "components": [
    { "type": "Probe", "fields": { "Id": 1 } },
    { "type": "AllKinds", "fields": {
        "Count": 1, "Other": "Gate/Sign", "Buddy": "Gate",
        "OnPlain": [ { "target": "Gate/Sign", "component": "Probe", "method": "Ping" } ] } }
  ],
  "children": [
    { "name": "Sign", "components": [ { "type": "Probe", "fields": { "Id": 2 } } ],
      "children": [ { "name": "Label" } ] }
  ]
})";

size_t countOf(const std::string& call) {
    return static_cast<size_t>(std::count(calls().begin(), calls().end(), call));
}

class TemplateTest : public DataTest {
protected:
    TemplateTest() { write("Templates/Gate.template.json", kGateTemplate); }
};

TEST_F(TemplateTest, InstancesTakeTheirOverridesAndKeepTheirReferencesInside) {
    write("Scenes/Level.scene.json", R"({ "objects": [
      { "name": "Level", "children": [
        { "template": "Templates/Gate", "name": "Gate A", "position": [0, 0, 10],
          "components": [ { "type": "AllKinds", "fields": { "Count": 5, "Anchor": "Marker" } } ],
          "overrides": {
            "Sign": { "active": false, "components": [ { "type": "Probe", "fields": { "Id": 20 } } ] },
            "Sign/Label": { "name": "Caption" } },
          "children": [ { "name": "Extra" } ] },
        { "template": "Templates/Gate", "name": "Gate B" } ] },
      { "name": "Marker" } ] })");
    install();
    SceneLoadResult loaded = SceneManager::LoadSceneFileNow(root / "Scenes/Level.scene.json");
    ASSERT_TRUE(loaded.ok()) << loaded.errors.text();

    GameObject* a = find("Level/Gate A");
    GameObject* b = find("Level/Gate B");
    ASSERT_TRUE(a && b);
    auto* ka = a->GetComponent<AllKinds>();
    auto* kb = b->GetComponent<AllKinds>();
    EXPECT_EQ(a->transform().localPosition(), glm::vec3(0, 0, 10));
    EXPECT_EQ(ka->Count, 5);
    EXPECT_EQ(kb->Count, 1) << "an override changes only its own instance";
    EXPECT_EQ(ka->Anchor.get(), &find("Marker")->transform()) << "an override's path is a scene path";

    EXPECT_EQ(ka->Other.get(), find("Level/Gate A/Sign"));
    EXPECT_EQ(kb->Other.get(), find("Level/Gate B/Sign"));
    EXPECT_EQ(ka->Buddy.get(), a->GetComponent<Probe>());
    EXPECT_EQ(kb->OnPlain.calls.at(0).target.get(), find("Level/Gate B/Sign"));

    EXPECT_FALSE(find("Level/Gate A/Sign")->activeSelf());
    EXPECT_TRUE(find("Level/Gate B/Sign")->activeSelf());
    EXPECT_EQ(find("Level/Gate A/Sign")->GetComponent<Probe>()->Id, 20);
    EXPECT_EQ(find("Level/Gate B/Sign")->GetComponent<Probe>()->Id, 2);
    EXPECT_NE(find("Level/Gate A/Sign/Caption"), nullptr);
    EXPECT_NE(find("Level/Gate B/Sign/Label"), nullptr);
    EXPECT_NE(find("Level/Gate A/Extra"), nullptr);
    EXPECT_EQ(a->GetComponent<Probe>()->Id, 1);
}

TEST_F(TemplateTest, AFileTemplateIsCopiedLiveAndItsCopyComesAliveInsideTheCall) {
    write("Scenes/Spawner.scene.json", R"({ "objects": [
      { "name": "Spawner", "components": [ { "type": "AllKinds", "fields": { "Other": { "template": "Templates/Gate" },
                                                                          "Anchor": { "template": "Templates/Gate", "object": "Sign" } } } ] } ] })");
    install();
    ASSERT_TRUE(SceneManager::LoadSceneFileNow(root / "Scenes/Spawner.scene.json").ok());
    step();
    auto* spawner = find("Spawner")->GetComponent<AllKinds>();
    GameObject* original = spawner->Other.get();
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(spawner->Anchor.get(), &original->transform().GetChild(0)->gameObject().transform());
    EXPECT_FALSE(original->activeInHierarchy()) << "a template never runs";
    EXPECT_EQ(countOf("Awake Gate"), 0u);

    GameObject* copy = Instantiate(*original);
    EXPECT_EQ(countOf("Awake Gate"), 1u) << "Awake runs inside Instantiate";
    EXPECT_EQ(countOf("OnEnable Sign"), 1u);
    EXPECT_EQ(countOf("Start Gate"), 0u);
    auto* k = copy->GetComponent<AllKinds>();
    EXPECT_EQ(k->Other.get(), &copy->transform().GetChild(0)->gameObject());
    EXPECT_EQ(k->Buddy.get(), copy->GetComponent<Probe>());
    EXPECT_EQ(k->OnPlain.calls.at(0).target.get(), &copy->transform().GetChild(0)->gameObject());
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->scene(), SceneManager::GetActiveScene());
    step();
    EXPECT_EQ(countOf("Start Gate"), 1u);
}

TEST_F(TemplateTest, ALiveCopyPointsIntoItselfAndKeepsOutsideReferences) {
    write("Scenes/Live.scene.json", R"({ "objects": [
      { "name": "Marker" },
      { "name": "Original", "position": [1, 2, 3], "components": [ { "type": "AllKinds", "fields": {
          "Other": "Original/Part", "Anchor": "Marker", "Buddy": "Original/Part",
          "Steps": [ { "label": "x", "target": "Original/Part" }, { "label": "y", "target": "Marker" } ],
          "Crowd": [ "Original", "Marker" ],
          "OnPlain": [ { "target": "Original/Part", "component": "Probe", "method": "Ping" },
                       { "target": "Marker", "component": "GameObject", "method": "SetActive", "argument": true } ] } } ],
        "children": [ { "name": "Part", "position": [0, 1, 0], "components": [ { "type": "Probe", "enabled": false } ] } ] },
      { "name": "Holder", "position": [10, 0, 0] } ] })");
    install();
    ASSERT_TRUE(SceneManager::LoadSceneFileNow(root / "Scenes/Live.scene.json").ok());
    GameObject* original = find("Original");
    GameObject* marker = find("Marker");
    original->GetComponent<AllKinds>()->Count = 77;  // Changed at run time: the copy takes the current value.

    GameObject* copy = Instantiate(*original, &find("Holder")->transform());
    GameObject* part = &copy->transform().GetChild(0)->gameObject();
    auto* k = copy->GetComponent<AllKinds>();
    EXPECT_EQ(k->Count, 77);
    EXPECT_EQ(k->Other.get(), part);
    EXPECT_EQ(k->Buddy.get(), part->GetComponent<Probe>());
    EXPECT_FALSE(part->GetComponent<Probe>()->enabled());
    EXPECT_EQ(k->Anchor.get(), &marker->transform());
    EXPECT_EQ(k->Steps.at(0).target.get(), part);
    EXPECT_EQ(k->Steps.at(1).target.get(), marker);
    EXPECT_EQ(k->Crowd.at(0).get(), copy);
    EXPECT_EQ(k->Crowd.at(1).get(), marker);
    EXPECT_EQ(k->OnPlain.calls.at(0).target.get(), part);
    EXPECT_EQ(k->OnPlain.calls.at(1).target.get(), marker);
    EXPECT_EQ(copy->transform().localPosition(), glm::vec3(1, 2, 3))
        << "under a parent the local pose is kept";
    EXPECT_EQ(copy->transform().position(), glm::vec3(11, 2, 3));

    GameObject* loose =
        Instantiate(part->transform().parent()->gameObject().transform().GetChild(0)->gameObject());
    EXPECT_EQ(loose->transform().position(), glm::vec3(11, 3, 3))
        << "without a parent the world pose is kept";
}

}  // namespace
