// Response lists loaded from a file call their bound methods in order with their fixed
// arguments; the value and payload kinds pass the raiser's value; by-name messages reach every
// component with the method and report a missing receiver.
#include "data_test_support.h"
#include "platform/data/scene_manager.h"

using namespace engine;
using namespace data_test;

namespace {

class ResponseListTest : public DataTest {
protected:
    void load(const std::string& hostFields) {
        write("Counter.asset.json", R"({ "type": "Counter", "fields": { "Start": 10 } })");
        write("Scenes/Wiring.scene.json", R"({ "objects": [
          { "name": "Host", "components": [ { "type": "AllKinds", "fields": { )" +
                                              hostFields + R"( } } ] },
          { "name": "A", "components": [ { "type": "Probe" } ] },
          { "name": "B", "components": [ { "type": "Probe" }, { "type": "Probe" } ] },
          { "name": "C" } ] })");
        install();
        SceneLoadResult loaded = SceneManager::LoadSceneFileNow(root / "Scenes/Wiring.scene.json");
        ASSERT_TRUE(loaded.ok()) << loaded.errors.text();
        host = find("Host")->GetComponent<AllKinds>();
        calls().clear();
    }
    AllKinds* host = nullptr;
};

TEST_F(ResponseListTest, BoundCallsRunInListOrderWithTheirFixedArguments) {
    load(R"("OnPlain": [
        { "target": "A", "component": "Probe", "method": "Ping" },
        { "target": "B", "component": "Probe", "method": "SetLevel", "argument": 3 },
        { "target": "A", "component": "Probe", "method": "Say", "argument": "hi" },
        { "target": "B", "component": "Probe", "method": "Toggle", "argument": false },
        { "target": "A", "component": "Probe", "method": "SetSpeed", "argument": 2 },
        { "target": "C", "component": "GameObject", "method": "SetActive", "argument": false },
        { "asset": "Counter", "method": "Add", "argument": 5 } ])");
    host->OnPlain.AddListener([] { calls().push_back("listener"); });
    host->OnPlain.Invoke();
    const std::vector<std::string> expected{"Ping A",       "SetLevel 3 B",        "Say hi A",
                                            "Toggle off B", "SetSpeed 2.000000 A", "listener"};
    EXPECT_EQ(calls(), expected) << "one call per entry (the first Probe of B), code listeners last";
    EXPECT_FALSE(find("C")->activeSelf());
    EXPECT_EQ(data->assets().Load<Counter>("Counter")->value, 15);
}

TEST_F(ResponseListTest, CallsPassTheObjectTransformComponentOrAssetTheyName) {
    load(R"("OnPlain": [
        { "target": "A", "component": "Probe", "method": "Aim", "argument": "C" },
        { "target": "A", "component": "Probe", "method": "Face", "argument": "B" },
        { "target": "A", "component": "Probe", "method": "Pair", "argument": { "object": "B" } },
        { "target": "B", "component": "Probe", "method": "Use", "argument": "Counter" } ])");
    host->OnPlain.Invoke();
    EXPECT_EQ(calls(), (std::vector<std::string>{"Aim C A", "Face B A", "Pair B A", "Use Counter B"}));

    // A named object destroyed since arrives as null.
    Destroy(find("C"));
    step();
    calls().clear();
    host->OnPlain.Invoke();
    EXPECT_EQ(calls().front(), "Aim null A");
}

TEST_F(ResponseListTest, AnAssetArgumentOfAnotherTypeIsAProblem) {
    write("Shared/C.asset.json", R"({ "type": "Counter" })");
    write("Shared/L.asset.json", R"({ "type": "Linked", "fields": { "Next": "Shared/C" } })");
    write("Scenes/S.scene.json", R"({ "objects": [ { "name": "A", "components": [ { "type": "AllKinds",
        "fields": { "OnPlain": [ { "target": "A", "component": "Probe", "method": "Use", "argument": "Shared/L" } ] } },
        { "type": "Probe" } ] } ] })");
    install();
    const SceneLoadResult loaded = SceneManager::LoadSceneFileNow(root / "Scenes/S.scene.json");
    EXPECT_EQ(loaded.errors.text(),
              "Scenes/S.scene.json: object \"A\", AllKinds.OnPlain[0].argument: asset \"Shared/L\" is a "
              "Linked, not a "
              "Counter\n");
}

TEST_F(ResponseListTest, ValueAndPayloadListsPassTheRaisersValue) {
    load(R"("OnValue": [
          { "target": "A", "component": "Probe", "method": "SetSpeed", "dynamic": true },
          { "target": "A", "component": "Probe", "method": "SetLevel", "argument": 7 } ],
        "OnPayload": [
          { "target": "A", "component": "Probe", "method": "Receive", "dynamic": true },
          { "target": "B", "component": "Probe", "method": "Receive", "dynamic": true },
          { "target": "B", "component": "Probe", "method": "Ping" } ])");
    host->OnValue.Invoke(1.5f);
    const ObjectArray payload{std::any(3), std::any(std::string("x"))};
    host->OnPayload.Invoke(payload);
    const std::vector<std::string> expected{"SetSpeed 1.500000 A", "SetLevel 7 A", "Receive 2 A",
                                            "Receive 2 B", "Ping B"};
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(find("A")->GetComponent<Probe>()->lastPayload, &payload)
        << "the raiser's array itself, not a copy";
    EXPECT_EQ(find("B")->GetComponent<Probe>()->lastPayload, &payload);
}

TEST_F(ResponseListTest, MessagesReachEveryComponentWithTheMethodOrReportNoReceiver) {
    load("");
    find("B")->SendMessage("Ping");
    find("B")->SendMessage("SetLevel", 4);
    find("A")->SendMessage("Say", std::string_view("yo"));
    const std::vector<std::string> expected{"Ping B", "Ping B", "SetLevel 4 B", "SetLevel 4 B", "Say yo A"};
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(log.count(LogLevel::Error), 0u);

    find("C")->SendMessage("Ping");
    EXPECT_TRUE(log.contains("SendMessage Ping has no receiver on object \"C\"", LogLevel::Error));
}

TEST_F(ResponseListTest, AMessageMayCarryAnyValueAndMayGoWithoutAReceiver) {
    load("");
    find("A")->SendMessage("Toggle", MessageArg(true), SendMessageOptions::RequireReceiver);
    find("A")->SendMessage("SetSpeed", MessageArg(2), SendMessageOptions::RequireReceiver);
    find("A")->SendMessage("Ping", MessageArg(7), SendMessageOptions::RequireReceiver);
    EXPECT_EQ(calls(), (std::vector<std::string>{"Toggle on A", "SetSpeed 2.000000 A", "Ping A"}))
        << "an integer reaches a float method; a method taking nothing takes any message";
    find("C")->SendMessage("Ping", MessageArg(), SendMessageOptions::DontRequireReceiver);
    find("A")->SendMessage("Missing", MessageArg(1.5f), SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

TEST_F(ResponseListTest, DelayedCallsByNameGoThroughTheSameMethods) {
    load("");
    step();  // Starts.
    calls().clear();
    find("A")->GetComponent<Probe>()->Invoke("Ping", 0.05f);
    step(2);
    EXPECT_TRUE(calls().empty());
    step(2);
    EXPECT_EQ(calls(), std::vector<std::string>{"Ping A"});
}

}  // namespace
