// Standing an object on the ground: the normal from four corner rays, the drop onto the ground
// below, the layer mask, and on-demand alignment.
#include "presentation/align_to_ground.h"

#include "platform/core/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "support/world_fixture.h"
#include "vec_expect.h"

namespace {

using kit_test::ExpectNear;

constexpr int kGroundLayer = 9;

class AlignToGroundTest : public testing_support::WorldTest {
protected:
    // A 20 x 1 x 20 slab whose centre is at `centre`, turned by `euler` degrees.
    void slab(glm::vec3 centre, glm::vec3 euler, int layer = kGroundLayer) {
        engine::GameObject* o = world.CreateGameObject("Ground");
        o->setLayer(layer);
        o->transform().setPosition(centre);
        o->transform().setEulerAngles(euler);
        o->AddComponent<engine::BoxCollider>()->size = {20.f, 1.f, 20.f};
    }
    // An object at `position` with its corners at (+-1, 0, +-1) around it, facing +z.
    AlignToGround* walker(glm::vec3 position, bool onDemand = false) {
        engine::GameObject* o = world.CreateGameObject("Walker");
        o->transform().setPosition(position);
        auto corner = [&](const char* name, float x, float z) {
            engine::GameObject* c = world.CreateGameObject(name, &o->transform());
            c->transform().setLocalPosition({x, 0.f, z});
            return engine::Ref<engine::Transform>(&c->transform());
        };
        auto* align = o->AddComponent<AlignToGround>();
        align->OnDemand = onDemand;
        align->groundMask = 1 << kGroundLayer;
        align->backLeft = corner("BL", -1.f, -1.f);
        align->backRight = corner("BR", 1.f, -1.f);
        align->frontLeft = corner("FL", -1.f, 1.f);
        align->frontRight = corner("FR", 1.f, 1.f);
        return align;
    }

    engine::PhysicsWorld physics{world};
};

TEST_F(AlignToGroundTest, OnFlatGroundTheObjectStandsUprightOnItAndLosesItsTurn) {
    slab({0.f, -0.5f, 0.f}, {});
    slab({0.f, 1.5f, 0.f}, {}, 0);  // not ground: on a layer outside the mask
    AlignToGround* align = walker({0.f, 3.f, 0.f});
    align->transform().setEulerAngles({0.f, 30.f, 0.f});
    step();
    ExpectNear(align->groundNormal(), {0.f, 1.f, 0.f});
    ExpectNear(align->transform().position(), {0.f, 0.f, 0.f});
    EXPECT_LT(engine::math::Angle(align->transform().rotation(), glm::quat(1.f, 0.f, 0.f, 0.f)), 0.01f);
}

TEST_F(AlignToGroundTest, OnASlopeRisingTowardForwardTheObjectTiltsBack) {
    slab({}, {-45.f, 0.f, 0.f});
    AlignToGround* align = walker({0.f, 5.f, 0.f});
    step();
    ExpectNear(align->groundNormal(), {0.f, 0.70711f, -0.70711f});
    ExpectNear(align->transform().up(), {0.f, 0.70711f, -0.70711f});
    ExpectNear(align->transform().position(), {0.f, 0.70711f, 0.f});  // the slab's top above the origin
}

TEST_F(AlignToGroundTest, AnObjectBelowTheGroundKeepsItsPosition) {
    slab({0.f, -0.5f, 0.f}, {});
    AlignToGround* align = walker({0.f, -3.f, 0.f});
    step();
    ExpectNear(align->transform().position(), {0.f, -3.f, 0.f});
    SCOPED_TRACE("every corner missed: the empty hits span no area");
    ExpectNear(align->groundNormal(), {0.f, 0.f, 0.f});
}

TEST_F(AlignToGroundTest, OnDemandNothingMovesUntilAsked) {
    slab({0.f, -0.5f, 0.f}, {});
    AlignToGround* align = walker({0.f, 3.f, 0.f}, true);
    step(3);
    ExpectNear(align->transform().position(), {0.f, 3.f, 0.f});
    align->AlignGround();
    ExpectNear(align->transform().position(), {0.f, 0.f, 0.f});
}

TEST_F(AlignToGroundTest, AMissingCornerLeavesTheObjectAloneAndIsReportedOnce) {
    slab({0.f, -0.5f, 0.f}, {});
    AlignToGround* align = walker({0.f, 3.f, 0.f});
    align->frontRight = nullptr;
    step(3);
    ExpectNear(align->transform().position(), {0.f, 3.f, 0.f});
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
}

}  // namespace
