// Every component and asset of the kit under its authored field and enum names, as level files
// hold them.
#include "kit_fixture.h"
#include "presentation/child_rename.h"
#include "presentation/drag.h"
#include "presentation/messages_behavior.h"
#include "presentation/object_rotator.h"
#include "presentation/scene_change.h"

namespace {

using kit_test::KitTest;

// The start list is wired to the log writer.
constexpr const char* kAuthoredScene = R"({ "objects": [
  { "name": "Log", "components": [ { "type": "DebuggerObj" } ] },
  { "name": "Actions", "components": [
    { "type": "TimedActivator", "fields": { "entries": { "entries": [
      { "target": "Log", "functionName": "", "action": "Activate", "delay": 0.5 } ] } } },
    { "type": "CustomActions", "fields": { "DelayTime": 0.5, "OnCustomEvent": [] } },
    { "type": "LifeCycleActions", "fields": { "ShowLifeCycleEvents": [true, false, false, false],
      "OnStartEvent": [ { "target": "Log", "component": "DebuggerObj", "method": "Print",
                          "argument": "started" } ],
      "OnCreateEvent": [], "OnEnabledEvent": [], "OnDisabledEvent": [] } },
    { "type": "SceneActions", "fields": { "OnLevelLoaded": [], "OnLevelUnloaded": [] } },
    { "type": "SceneChange", "fields": { "SceneBuildIndex": 1, "mode": "Additive" } },
    { "type": "LoadScene", "fields": { "sceneName": "GameScene" } },
    { "type": "ColliderActions", "fields": { "ObservedTag": "Player", "TagIndex": 6,
      "ShowCallBackEvents": [true, true, false],
      "OnContactEnterEvent": [], "OnContactExitEvent": [], "OnContactStayEvent": [] } } ] },
  { "name": "Motion", "components": [
    { "type": "AlignToGround", "fields": { "OnDemand": true, "groundMask": 512,
      "backLeft": "Motion/BL", "backRight": "Motion/BR", "frontLeft": "Motion/FL",
      "frontRight": "Motion/FR" } },
    { "type": "ObjectRotator", "fields": { "_axis": "Z", "Speed": 90 } },
    { "type": "Drag", "fields": { "_useAxis": "ZX", "sensitivity": 0.1 } },
    { "type": "ChildRename", "fields": { "Name": "Stage %d", "zeros": "Two_Zero" } } ],
    "children": [ { "name": "BL" }, { "name": "BR" }, { "name": "FL" }, { "name": "FR" } ] } ] })";

TEST_F(KitTest, AuthoredKitLoadsAndItsListsReachTheirHandlers) {
    write("Scenes/Kit.scene.json", kAuthoredScene);
    const engine::SceneLoadResult loaded =
        engine::SceneManager::LoadSceneFileNow(assets / "Scenes/Kit.scene.json");
    ASSERT_TRUE(loaded.ok()) << loaded.errors.text();
    step();
    EXPECT_TRUE(log.contains("started", engine::LogLevel::Info));
    EXPECT_EQ(world.Find("Actions")->GetComponent<SceneChange>()->mode, engine::LoadSceneMode::Additive);

    engine::GameObject* motion = world.Find("Motion");
    EXPECT_EQ(motion->GetComponent<ObjectRotator>()->_axis, ObjectRotator::Axis::Z);
    EXPECT_FLOAT_EQ(motion->GetComponent<Drag>()->Sensitivity(), 0.1f);
    motion->GetComponent<ChildRename>()->RenameAll();
    EXPECT_EQ(motion->transform().GetChild(3)->gameObject().name(), "Stage 004");
}

TEST_F(KitTest, AuthoredStateMessagesLoad) {
    write("Animations/Wave.asset.json", R"({ "type": "MessagesBehavior", "fields": {
      "UseSendMessage": true,
      "onEnterMessage": [ { "message": "Jump", "typeM": "Int", "intValue": 2 } ],
      "onExitMessage": [],
      "onTimeMessage": [ { "message": "Step", "typeM": "Void", "time": 0.5, "Active": false } ] } })");
    const auto behaviour = data->assets().Load<MessagesBehavior>("Animations/Wave");
    ASSERT_NE(behaviour, nullptr);
    EXPECT_TRUE(behaviour->UseSendMessage);
    ASSERT_EQ(behaviour->onEnterMessage.size(), 1u);
    EXPECT_EQ(behaviour->onEnterMessage[0].value(), engine::MessageArg(2));
    ASSERT_EQ(behaviour->onTimeMessage.size(), 1u);
    EXPECT_FALSE(behaviour->onTimeMessage[0].Active);
    EXPECT_FLOAT_EQ(behaviour->onTimeMessage[0].time, 0.5f);
}

}  // namespace
