// The shipped templates of the throw and its targets load from the asset folder, copy into
// working objects, and work together through real contacts.
#include <filesystem>
#include <memory>
#include <vector>

#include "game_types.h"
#include "match/aim_switch_identifer.h"
#include "match/converting_gates.h"
#include "match/gate.h"
#include "match/obstacle.h"
#include "match/switching_gate.h"
#include "platform/app/engine_systems.h"
#include "platform/app/register_engine_types.h"
#include "platform/data/data_layer.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_label.h"
#include "support/world_fixture.h"
#include "throwing/ball.h"
#include "throwing/follow.h"
#include "throwing/trajectory_dot_pool.h"

namespace {

class TargetTemplatesTest : public testing_support::WorldTest {
protected:
    TargetTemplatesTest() {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        data = engine::InstallDataLayer(world, std::filesystem::path(LANECLASH_SOURCE_DIR) / "assets");
        systems = std::make_unique<engine::EngineSystems>(world, true, 320, 240);
    }
    ~TargetTemplatesTest() override {
        for (const engine::LogEntry& entry : log.entries())
            EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.text;
        systems.reset();
        data.reset();
    }

    // A working copy of the template at `path`, standing at `at`.
    engine::GameObject* Copy(const char* path, glm::vec3 at = {}) {
        engine::DataErrors errors;
        engine::GameObject* original = data->templates().Get(path, errors);
        EXPECT_NE(original, nullptr) << path << ": " << errors.text();
        if (original == nullptr) return nullptr;
        engine::GameObject* copy = world.Instantiate(*original);
        copy->transform().setPosition(at);
        return copy;
    }
    static engine::GameObject& Child(engine::GameObject& root, const char* path) {
        engine::Transform* t = root.transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    static const engine::Material* Colour(const engine::MeshRenderer& aim) {
        return aim.sharedMaterials().at(1).get();
    }
    engine::AssetRef<engine::Material> Material(const char* path) {
        return data->assets().Load<engine::Material>(path);
    }

    std::unique_ptr<engine::DataLayer> data;
    std::unique_ptr<engine::EngineSystems> systems;
};

TEST_F(TargetTemplatesTest, BallWaitsWithoutGravityAndItsFirstChildIsTheCompanion) {
    engine::GameObject* ball = Copy("Templates/Ball");
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(ball->GetComponent<Ball>(), nullptr);
    EXPECT_TRUE(ball->GetComponent<Ball>()->IsPlayerBall);
    EXPECT_FALSE(ball->GetComponent<engine::Rigidbody>()->useGravity);
    EXPECT_TRUE(ball->GetComponent<engine::Collider>()->isTrigger);

    engine::GameObject& companion = ball->transform().GetChild(0)->gameObject();
    ASSERT_NE(companion.GetComponent<follow>(), nullptr);
    EXPECT_TRUE(companion.GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_TRUE(companion.GetComponent<engine::Collider>()->isTrigger);

    engine::GameObject* theirs = Copy("Templates/OpponentBall");
    ASSERT_NE(theirs, nullptr);
    EXPECT_FALSE(theirs->GetComponent<Ball>()->IsPlayerBall);
}

TEST_F(TargetTemplatesTest, ArcDotsFillAPool) {
    engine::DataErrors errors;
    engine::GameObject* dot = data->templates().Get("Templates/ArcDot", errors);
    ASSERT_NE(dot, nullptr) << errors.text();
    ASSERT_NE(dot->GetComponent<Points>(), nullptr);
    EXPECT_EQ(dot->GetComponent<engine::Collider>(), nullptr) << "dots touch nothing";

    auto* pool = world.CreateGameObject("Dots")->AddComponent<PointsPool>();
    const engine::TypeInfo* type = engine::TypeRegistry::get().typeOf(*pool);
    *static_cast<engine::Ref<Points>*>(type->findField("template")->address(type->cast(pool))) =
        dot->GetComponent<Points>();
    pool->Init(2);
    ASSERT_EQ(pool->GetList().size(), 2u);
    EXPECT_EQ(pool->GetList()[1]->gameObject().name(), "ArcDot-1");
    EXPECT_TRUE(pool->GetItem()->gameObject().activeInHierarchy());
}

TEST_F(TargetTemplatesTest, GatesStartWithTheirSignsPlacesAndAims) {
    engine::GameObject* plain = Copy("Templates/Gate");
    engine::GameObject* converting = Copy("Templates/ConvertingGates", {0.f, 0.f, 10.f});
    engine::GameObject* switching = Copy("Templates/SwitchingGate", {0.f, 0.f, 20.f});
    ASSERT_TRUE(plain && converting && switching);
    step();

    EXPECT_EQ(Child(*plain, "Sign").GetComponent<engine::TextLabel>()->text(), "+5");

    EXPECT_TRUE(converting->CompareTag("Aim"));
    EXPECT_TRUE(Child(*converting, "PositiveGate").activeSelf());
    EXPECT_FALSE(Child(*converting, "NegativeGate").activeSelf());
    EXPECT_EQ(Child(*converting, "PositiveGate").transform().position(), glm::vec3(0.85f, 0.f, 10.f));
    engine::GameObject& aim = Child(*converting, "Aim");
    EXPECT_TRUE(aim.activeSelf());
    EXPECT_EQ(aim.transform().position(), glm::vec3(0.85f, 3.f, 10.f));
    EXPECT_EQ(Colour(*aim.GetComponent<engine::MeshRenderer>()),
              Material("Materials/Targets/Positive").get());

    EXPECT_TRUE(switching->CompareTag("Aim"));
    EXPECT_TRUE(Child(*switching, "Gates/PositiveGate").activeSelf());
    EXPECT_TRUE(Child(*switching, "Gates/NegativeGate").activeSelf());
    EXPECT_EQ(Child(*switching, "Gates/PositiveGate").transform().position(), glm::vec3(0.85f, 0.f, 20.f));
    EXPECT_EQ(Child(*switching, "Gates/NegativeGate").transform().position(), glm::vec3(-0.85f, 0.f, 20.f));
}

TEST_F(TargetTemplatesTest, HammerSwingsFromTheStartAndTheBarrierRests) {
    engine::GameObject* hammer = Copy("Templates/Hammer");
    engine::GameObject* barrier = Copy("Templates/Barrier", {0.f, 0.f, 10.f});
    ASSERT_TRUE(hammer && barrier);
    for (engine::GameObject* obstacle : {hammer, barrier}) {
        engine::GameObject& aim = Child(*obstacle, "Pivot/Aim");
        EXPECT_TRUE(aim.CompareTag("Aim")) << "the aim is the obstacle's grandchild";
    }
    step();
    const glm::quat hammerAtRest = Child(*hammer, "Pivot").transform().localRotation();
    const glm::quat barrierAtRest = Child(*barrier, "Pivot").transform().localRotation();
    step(10);
    EXPECT_NE(Child(*hammer, "Pivot").transform().localRotation(), hammerAtRest) << "a harmful hammer swings";
    EXPECT_EQ(Child(*barrier, "Pivot").transform().localRotation(), barrierAtRest);
    const auto negative = Material("Materials/Targets/Negative");
    EXPECT_EQ(Colour(*Child(*hammer, "Pivot/Aim").GetComponent<engine::MeshRenderer>()), negative.get());
    EXPECT_EQ(Colour(*Child(*barrier, "Pivot/Aim").GetComponent<engine::MeshRenderer>()), negative.get());
}

// A thrown ball flying into the barrier's bar is taken by it and raises the bar; the converting
// gate behind it never sees the ball.
TEST_F(TargetTemplatesTest, ABallThrownIntoTheBarrierRaisesItAndStopsThere) {
    engine::GameObject* barrier = Copy("Templates/Barrier", {0.f, 0.f, 5.f});
    engine::GameObject* converting = Copy("Templates/ConvertingGates", {0.f, 0.f, 10.f});
    engine::GameObject* ball = Copy("Templates/Ball", {0.f, 0.6f, 0.f});
    ASSERT_TRUE(barrier && converting && ball);
    step();
    ball->GetComponent<engine::Rigidbody>()->setVelocity({0.f, 0.f, 10.f});

    step(75);  // 1.5 s
    EXPECT_GT(ball->transform().position().z, 12.f);
    EXPECT_TRUE(barrier->GetComponent<Obstacle>()->IsPositive);
    EXPECT_FALSE(ball->GetComponent<engine::Collider>()->enabled());
    EXPECT_TRUE(converting->GetComponent<ConvertingGates>()->IsPositive);
}

// The levels' double switch spans both lanes: a ball into the aim over either lane turns the
// pair, so its gates change lanes and both aims change colour with them.
TEST_F(TargetTemplatesTest, ABallIntoEitherAimOfTheDoubleSwitchSwapsItsGatesBetweenTheLanes) {
    engine::GameObject* pair = Copy("Levels/Parts/DoubleSwitch", {0.f, 0.f, 10.f});
    ASSERT_NE(pair, nullptr);
    step();
    engine::Transform& positive = Child(*pair, "Gates/PositiveGate").transform();
    engine::Transform& negative = Child(*pair, "Gates/NegativeGate").transform();
    auto* overPlayer = Child(*pair, "RightAim").GetComponent<AimSwitchIdentifer>();
    auto* overOpponent = Child(*pair, "LeftAim").GetComponent<AimSwitchIdentifer>();
    ASSERT_TRUE(overPlayer && overOpponent);
    EXPECT_NEAR(positive.position().x, -2.2f, 1e-4f) << "the player's lane holds the positive gate";
    EXPECT_NEAR(negative.position().x, 2.2f, 1e-4f);
    EXPECT_NEAR(overPlayer->transform().position().x, -2.2f, 1e-4f);
    EXPECT_NEAR(overOpponent->transform().position().x, 2.2f, 1e-4f);
    EXPECT_TRUE(overPlayer->IsPositve);
    EXPECT_FALSE(overOpponent->IsPositve);
    EXPECT_FALSE(overOpponent->IsRightAim) << "the aim the opponent throws at is over its own lane";

    const struct {
        float laneX;
        bool playerHoldsPositive;
    } throws[] = {{-2.2f, false}, {2.2f, true}};
    for (const auto& t : throws) {
        engine::GameObject* ball = Copy("Templates/Ball", {t.laneX, 3.f, 6.f});
        ASSERT_NE(ball, nullptr);
        step();
        ball->GetComponent<engine::Rigidbody>()->setVelocity({0.f, 0.f, 10.f});
        step(50);  // 1 s: through the aim and the half turn
        EXPECT_NEAR(positive.position().x, t.playerHoldsPositive ? -2.2f : 2.2f, 1e-3f) << t.laneX;
        EXPECT_NEAR(negative.position().x, t.playerHoldsPositive ? 2.2f : -2.2f, 1e-3f) << t.laneX;
        EXPECT_EQ(overPlayer->IsPositve, t.playerHoldsPositive) << t.laneX;
        EXPECT_EQ(overOpponent->IsPositve, !t.playerHoldsPositive) << t.laneX;
        world.Destroy(ball);
    }
}

}  // namespace
