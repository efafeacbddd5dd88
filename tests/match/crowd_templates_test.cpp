// The shipped crowd templates: each member and idle group loads from assets/ and its copies are
// complete, self-contained figures that the crowd code can run, kill and recruit.
#include <filesystem>
#include <memory>
#include <string>

#include "match/collegues_group.h"
#include "match_fixture.h"
#include "platform/animation/animator.h"
#include "platform/data/data_layer.h"
#include "platform/render/mesh_renderer.h"

namespace match_test {
namespace {

class CrowdTemplatesTest : public MatchTest {
protected:
    CrowdTemplatesTest() {
        data = engine::InstallDataLayer(world, std::filesystem::path(LANECLASH_SOURCE_DIR) / "assets");
    }
    ~CrowdTemplatesTest() override { data.reset(); }

    engine::GameObject* Template(const std::string& path) {
        engine::DataErrors errors;
        engine::GameObject* root = data->templates().Get(path, errors);
        EXPECT_TRUE(errors.empty()) << errors.text();
        return root;
    }

    std::unique_ptr<engine::DataLayer> data;
};

TEST_F(CrowdTemplatesTest, MemberTemplatesCopyIntoCompleteFiguresOfTheirCrowd) {
    struct Case {
        const char* path;
        const char* label;
        const char* tag;
        int layer;
        const char* material;
        const char* deathEffect;
    };
    const Case cases[] = {
        {"Templates/Collegue", "Player", "Player", 8, "Materials/Crowd/Player",
         "Templates/CollegueDeathEffect"},
        {"Templates/OpponentCollegue", "Opponent", "opponentcollegue", 18, "Materials/Crowd/Opponent",
         "Templates/OpponentCollegueDeathEffect"},
    };
    level->IsGamePlaying = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::GameObject* original = Template(c.path);
        ASSERT_NE(original, nullptr);
        PlayerController& leader = std::string(c.label) == "Player" ? *player : *opponent;
        leader.ColleguePrefab = original;
        leader.IntantiateCollegues2(2);
        ASSERT_EQ(leader.AllCollegues.size(), 2u);
        engine::GameObject& copy = *leader.AllCollegues[0];
        step();

        EXPECT_EQ(copy.tag(), c.tag);
        EXPECT_EQ(copy.layer(), c.layer);
        auto* member = copy.GetComponent<Collegue>();
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->Name, c.label);
        EXPECT_TRUE(member->IsFollowingAnyOne);
        EXPECT_FALSE(member->IsStoped);
        EXPECT_EQ(member->AnimationName, "Run") << "spawned during play, it runs";

        engine::Transform* figure = copy.transform().GetChild(0);
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(member->Anim.get(), figure->gameObject().GetComponent<engine::Animator>())
            << "the copy animates its own figure";
        ASSERT_NE(member->Anim->controller, nullptr);
        EXPECT_EQ(member->Anim->controller->assetPath(), "Animations/Crowd");
        EXPECT_EQ(member->Anim->currentStateName(), "Run");
        auto* renderer = figure->gameObject().GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->mesh, engine::MeshKind::Figure);
        ASSERT_NE(renderer->drawnMaterial(), nullptr);
        EXPECT_EQ(renderer->drawnMaterial()->assetPath(), c.material);

        auto* sphere = copy.GetComponent<engine::SphereCollider>();
        ASSERT_NE(sphere, nullptr);
        EXPECT_TRUE(sphere->isTrigger);
        ASSERT_NE(sphere->attachedRigidbody(), nullptr);
        EXPECT_EQ(&sphere->attachedRigidbody()->gameObject(), &copy) << "its own body, whoever its parent";
        EXPECT_TRUE(sphere->attachedRigidbody()->isKinematic);

        ASSERT_TRUE(member->DeathParticle);
        EXPECT_EQ(data->templates().PathOf(*member->DeathParticle), c.deathEffect);
        EXPECT_NE(leader.AllCollegues[1].get(), &copy) << "each copy is its own object";
    }
}

// A member that died is kept, and the next gate makes its new member on it: that member runs, is
// drawn without the old one's colours and fights as a new copy does.
TEST_F(CrowdTemplatesTest, AMemberMadeOnOneThatDiedIsNewInEveryPart) {
    engine::GameObject* original = Template("Templates/Collegue");
    ASSERT_NE(original, nullptr);
    player->ColleguePrefab = original;
    opponent->ColleguePrefab = Template("Templates/OpponentCollegue");
    // The crowds run side by side, so that members in the same place of their formations meet.
    opponent->transform().setPosition(player->transform().position());
    SetAuthored(*opponent, "PositionOffset", glm::vec3(player->transform().position().x, 0.f, 0.f));
    level->IsGamePlaying = true;
    step();  // the leaders start, and the engine makes their members ahead
    EXPECT_EQ(world.spareCount(*original), PlayerController::kMembersReady);

    player->IntantiateCollegues2(1);
    engine::GameObject* first = player->AllCollegues[0].get();
    auto* firstFigure = first->transform().GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>();
    firstFigure->SetColor("_Color", engine::Color{1.f, 0.f, 0.f, 1.f});
    seconds(0.25f);
    first->GetComponent<Collegue>()->Death();
    step();
    EXPECT_EQ(world.spareCount(*original), PlayerController::kMembersReady) << "kept again";

    player->IntantiateCollegues2(1);
    engine::GameObject& again = *player->AllCollegues[0];
    EXPECT_EQ(&again, first) << "made on the member that died";
    step();
    auto* member = again.GetComponent<Collegue>();
    EXPECT_EQ(member->AnimationName, "Run");
    EXPECT_EQ(member->Anim->currentStateName(), "Run");
    EXPECT_EQ(member->Anim.get(),
              again.transform().GetChild(0)->gameObject().GetComponent<engine::Animator>());
    EXPECT_FALSE(firstFigure->HasPropertyBlock()) << "the old member's colour is gone";
    auto* sphere = again.GetComponent<engine::SphereCollider>();
    EXPECT_TRUE(sphere->enabled()) << "the old member's death turned it off";
    ASSERT_NE(sphere->attachedRigidbody(), nullptr);

    opponent->IntantiateCollegues2(1);
    seconds(0.75f);  // both reach the first place of their formations, where they meet
    EXPECT_TRUE(player->AllCollegues.empty()) << "it fought";
    EXPECT_TRUE(opponent->AllCollegues.empty());
}

// An idle group copied into the player's lane is recruited whole by the leader that runs into
// its trigger box, through the physics step.
TEST_F(CrowdTemplatesTest, IdleGroupCopyStandsUntilALeaderRunsIntoIt) {
    for (const char* path : {"Templates/ColleguesGroup", "Templates/OpponentColleguesGroup"}) {
        SCOPED_TRACE(path);
        engine::GameObject* original = Template(path);
        ASSERT_NE(original, nullptr);
        auto* prototype = original->GetComponent<ColleguesGroup>();
        ASSERT_NE(prototype, nullptr);
        ASSERT_EQ(prototype->AllGroupsCollegues.size(), 6u);
        EXPECT_EQ(prototype->AllGroupsCollegues[0]->Name,
                  std::string(path).find("Opponent") != std::string::npos ? "Opponent" : "Player");
    }

    player->gameObject().AddComponent<engine::Rigidbody>()->isKinematic = true;
    AddMember(*player, {}, false);
    engine::GameObject* groupObject = engine::Instantiate(*Template("Templates/ColleguesGroup"));
    groupObject->transform().setPosition({-2.f, 0.f, 4.f});
    auto* group = groupObject->GetComponent<ColleguesGroup>();
    step();
    for (const auto& standing : group->AllGroupsCollegues) {
        ASSERT_TRUE(standing);
        EXPECT_EQ(standing->transform().parent(), &groupObject->transform())
            << "the list points into the copy";
        EXPECT_TRUE(standing->IsStoped);
        EXPECT_FALSE(standing->IsFollowingAnyOne);
        EXPECT_EQ(standing->AnimationName, "Idle");
    }

    player->SetSpeed(10.f);
    level->IsGamePlaying = true;
    seconds(0.6f);  // 6 units: into the box, whose near face stands 1.2 units before its centre

    ASSERT_EQ(player->AllCollegues.size(), 7u);
    EXPECT_EQ(LabelOf(*player), "7");
    EXPECT_FALSE(groupObject->GetComponent<engine::Collider>()->enabled());
    for (const auto& recruit : group->AllGroupsCollegues) {
        EXPECT_EQ(recruit->transform().parent(), &player->transform());
        EXPECT_EQ(recruit->AnimationName, "Run");
    }
}

}  // namespace
}  // namespace match_test
