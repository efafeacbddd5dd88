// Every field kind survives writing to a scene file and loading it back, and the authored
// shorthands (hex colours, Euler angles, enum names, plain paths) read as documented.
#include "data_test_support.h"
#include "platform/core/math.h"
#include "platform/data/files.h"
#include "platform/data/scene_manager.h"
#include "platform/data/scene_writer.h"

using namespace engine;
using namespace data_test;

namespace {

constexpr const char* kCounter = R"({ "type": "Counter", "fields": { "Start": 4, "Note": "shared" } })";

bool sameRotation(glm::quat a, glm::quat b) {
    return std::abs(glm::dot(a, b)) > 1.f - 1e-5f;
}

class RoundTripTest : public DataTest {};

TEST_F(RoundTripTest, EveryFieldKindSurvivesAFile) {
    write("Shared/Counter.asset.json", kCounter);
    install();
    GameObject* hero = world.CreateGameObject("Hero");
    GameObject* hand = world.CreateGameObject("Hand", &hero->transform());
    GameObject* buddy = world.CreateGameObject("Buddy");
    hero->setTag("Player");
    hero->setLayer(5);
    hand->SetActive(false);
    hand->transform().setLocalPosition({1, 2, 3});
    hand->transform().setLocalRotation(math::Euler(0, 45, 0));
    hand->transform().setLocalScale({2, 2, 2});
    auto* buddyProbe = buddy->AddComponent<Probe>();
    buddyProbe->Id = 9;
    buddyProbe->setEnabled(false);
    auto* k = hero->AddComponent<AllKinds>();
    k->Flag = true;
    k->Count = -42;
    k->Speed = 0.1f;
    k->Title = "Ünïcode \"quoted\"";
    k->Feeling = Mood::Sleepy;
    k->Size = {1.5f, -2.f};
    k->Offset = {1.f, 2.f, 3.f};
    k->Turn = math::Euler(10, 20, 30);
    k->Tint = {0.25f, 0.5f, 0.75f, 2.f};
    k->Other = buddy;
    k->Anchor = &hand->transform();
    k->Buddy = buddyProbe;
    k->Shared = data->assets().Load<Counter>("Shared/Counter");
    k->First = {"one", 0.5f, hand, Mood::Angry};
    k->Numbers = {3, 1, 2};
    k->Steps = {{"a", 1.f, hero, Mood::Calm}, {"b", 2.f, {}, Mood::Sleepy}};
    k->Switches = {true, false, true};
    k->Crowd = {hero, buddy, {}};
    const auto call = [](GameObject* target, const char* component, const char* method, MessageArg argument,
                         bool dynamic) {
        BoundCall c;
        c.target = target;
        c.component = component;
        c.method = method;
        c.argument = std::move(argument);
        c.dynamic = dynamic;
        return c;
    };
    BoundCall add;
    add.asset = k->Shared;
    add.method = "Add";
    add.argument = 2;
    k->OnPlain.calls = {call(buddy, "Probe", "Ping", {}, false),
                        call(hand, "GameObject", "SetActive", true, false)};
    k->OnValue.calls = {call(buddy, "Probe", "SetSpeed", {}, true),
                        call(buddy, "Probe", "SetLevel", 3, false)};
    k->OnPayload.calls = {call(buddy, "Probe", "Receive", {}, true), add};

    const std::string first = WriteSceneText({hero, buddy});
    std::filesystem::create_directories(root / "Scenes");
    ASSERT_TRUE(files::WriteFileAtomic(root / "Scenes/RoundTrip.scene.json", first));
    SceneLoadResult loaded = SceneManager::LoadSceneFileNow(root / "Scenes/RoundTrip.scene.json");
    ASSERT_TRUE(loaded.ok()) << loaded.errors.text();

    GameObject* h = find("Hero");
    GameObject* b = find("Buddy");
    GameObject* hd = find("Hero/Hand");
    ASSERT_TRUE(h && b && hd);
    ASSERT_NE(h, hero) << "the scene load replaced the objects made in code";
    EXPECT_EQ(h->tag(), "Player");
    EXPECT_EQ(h->layer(), 5);
    EXPECT_FALSE(hd->activeSelf());
    EXPECT_EQ(hd->transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(sameRotation(hd->transform().localRotation(), math::Euler(0, 45, 0)));
    EXPECT_EQ(hd->transform().localScale(), glm::vec3(2, 2, 2));
    auto* bp = b->GetComponent<Probe>();
    ASSERT_NE(bp, nullptr);
    EXPECT_EQ(bp->Id, 9);
    EXPECT_FALSE(bp->enabled());

    auto* l = h->GetComponent<AllKinds>();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->Flag);
    EXPECT_EQ(l->Count, -42);
    EXPECT_EQ(l->Speed, 0.1f);
    EXPECT_EQ(l->Title, "Ünïcode \"quoted\"");
    EXPECT_EQ(l->Feeling, Mood::Sleepy);
    EXPECT_EQ(l->Size, glm::vec2(1.5f, -2.f));
    EXPECT_EQ(l->Offset, glm::vec3(1, 2, 3));
    EXPECT_TRUE(sameRotation(l->Turn, math::Euler(10, 20, 30)));
    EXPECT_EQ(l->Tint, (Color{0.25f, 0.5f, 0.75f, 2.f}));
    EXPECT_EQ(l->Other.get(), b);
    EXPECT_EQ(l->Anchor.get(), &hd->transform());
    EXPECT_EQ(l->Buddy.get(), bp);
    EXPECT_EQ(l->Shared, data->assets().Load<Counter>("Shared/Counter"))
        << "the asset is shared, not loaded again";
    EXPECT_EQ(l->First.label, "one");
    EXPECT_EQ(l->First.delay, 0.5f);
    EXPECT_EQ(l->First.target.get(), hd);
    EXPECT_EQ(l->First.mood, Mood::Angry);
    EXPECT_EQ(l->Numbers, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(l->Steps.size(), 2u);
    EXPECT_EQ(l->Steps[0].target.get(), h);
    EXPECT_EQ(l->Steps[1].label, "b");
    EXPECT_FALSE(l->Steps[1].target);
    EXPECT_EQ(l->Switches, (std::array<bool, 3>{true, false, true}));
    ASSERT_EQ(l->Crowd.size(), 3u);
    EXPECT_EQ(l->Crowd[0].get(), h);
    EXPECT_EQ(l->Crowd[1].get(), b);
    EXPECT_FALSE(l->Crowd[2]);
    ASSERT_EQ(l->OnPlain.size(), 2u);
    EXPECT_EQ(l->OnPlain.calls[1].target.get(), hd);
    EXPECT_EQ(l->OnPlain.calls[1].argument, MessageArg(true));
    ASSERT_EQ(l->OnValue.size(), 2u);
    EXPECT_TRUE(l->OnValue.calls[0].dynamic);
    EXPECT_EQ(l->OnValue.calls[1].argument, MessageArg(3));
    ASSERT_EQ(l->OnPayload.size(), 2u);
    EXPECT_EQ(l->OnPayload.calls[1].asset, l->Shared);

    EXPECT_EQ(WriteSceneText({h, b}), first) << "writing the loaded scene gives the same file";
}

// The shorthands a designer writes by hand, one row each.
TEST_F(RoundTripTest, AuthoredFormsReadAsDocumented) {
    struct Row {
        const char* fields;
        std::function<void(const AllKinds&)> expect;
    };
    const Row rows[] = {
        {R"("Tint": "#FF800040")",
         [](const AllKinds& k) {
             EXPECT_EQ(k.Tint, (Color{1.f, 128 / 255.f, 0.f, 64 / 255.f}));
         }},
        {R"("Tint": "#00FF00")",
         [](const AllKinds& k) {
             EXPECT_EQ(k.Tint, (Color{0.f, 1.f, 0.f, 1.f}));
         }},
        {R"("Tint": [0.5, 0.5, 0.5])",
         [](const AllKinds& k) {
             EXPECT_EQ(k.Tint, (Color{0.5f, 0.5f, 0.5f, 1.f}));
         }},
        {R"("Turn": [0, 90, 0])",
         [](const AllKinds& k) {
             const glm::vec3 f = k.Turn * math::kForward;
             EXPECT_NEAR(f.x, 1.f, 1e-5f) << "+90 about Y turns forward to the right";
         }},
        {R"("Speed": 3)",
         [](const AllKinds& k) { EXPECT_EQ(k.Speed, 3.f) << "an integer is a fine number"; }},
        {R"("Feeling": "Angry")", [](const AllKinds& k) { EXPECT_EQ(k.Feeling, Mood::Angry); }},
        {R"("Buddy": "Pal")",
         [](const AllKinds& k) {
             EXPECT_EQ(k.Buddy->name(), "Pal") << "a plain path finds the field's type";
         }},
        {R"("Other": {"object": "Pal"})", [](const AllKinds& k) { EXPECT_EQ(k.Other->name(), "Pal"); }},
        {R"("Other": null)", [](const AllKinds& k) { EXPECT_FALSE(k.Other); }},
    };
    write("ProjectSettings.json", R"({ "tags": ["Aim"] })");
    install();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fields);
        write("Scenes/Forms.scene.json", std::string(R"({ "objects": [
            { "name": "Host", "components": [ { "type": "AllKinds", "fields": { )") +
                                             row.fields + R"( } } ] },
            { "name": "Pal", "components": [ { "type": "Probe" } ] } ] })");
        SceneLoadResult loaded = SceneManager::LoadSceneFileNow(root / "Scenes/Forms.scene.json");
        ASSERT_TRUE(loaded.ok()) << loaded.errors.text();
        row.expect(*find("Host")->GetComponent<AllKinds>());
    }
}

TEST_F(RoundTripTest, ObjectKeysTakeLayerNamesAndComments) {
    write("ProjectSettings.json",
          R"({ "layers": { "18": "OpponentCollegue" }, "tags": ["opponentcollegue"] })");
    write("Scenes/Keys.scene.json", R"({
        // Comments are allowed anywhere.
        "objects": [ { "name": "Rival", "tag": "opponentcollegue", "layer": "OpponentCollegue",
                       "rotation": [90, 0, 0] /* straight down */ } ] })");
    install();
    ASSERT_TRUE(SceneManager::LoadSceneFileNow(root / "Scenes/Keys.scene.json").ok());
    GameObject* rival = find("Rival");
    EXPECT_EQ(rival->layer(), 18);
    EXPECT_EQ(rival->tag(), "opponentcollegue");
    EXPECT_NEAR(rival->transform().forward().y, -1.f, 1e-5f);
}

}  // namespace
