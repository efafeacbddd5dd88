// Burst emitters: emission, ageing, death, looping, stopping, the pool's limit.
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/core/time.h"
#include "platform/data/object_copier.h"
#include "platform/data/reflect.h"
#include "platform/render/register_types.h"
#include "render_fixture.h"

namespace {

using engine::ParticleSystem;

// Each step() advances the world by 0.02 s, so the step counts in these tests are times: step(10)
// is 0.2 s. A burst is born at the end of the step that emits it, with age 0, which is why tests
// take one step to get the particles and then count time from there.
class ParticleTest : public render_test::RenderTest {
protected:
    // Playing is off unless asked for, so most tests choose the moment with Play(). Fields may
    // still be changed on the returned system, because the burst is made only at the next step and
    // reads them then.
    ParticleSystem* addSystem(bool playOnAwake = false) {
        // Set up while inactive, as a loaded object is, so that enabling it sees the fields.
        engine::GameObject* o = world.CreateGameObject("Effect");
        o->SetActive(false);
        auto* p = o->AddComponent<ParticleSystem>();
        p->playOnAwake = playOnAwake;
        p->burstCount = 20;
        p->startLifetime = 0.5f;
        p->duration = 0.2f;
        o->SetActive(true);
        return p;
    }

    // A death effect's template as the game keeps one (under an inactive holder), copied by the
    // data layer's copier: a burst from one point that removes its object once it has ended.
    engine::GameObject* deathEffectTemplate() {
        engine::RegisterRenderTypes();
        world.setObjectCloner(&copier);
        engine::GameObject* templates = world.CreateGameObject("Templates");
        templates->SetActive(false);
        engine::GameObject* effectTemplate = world.CreateGameObject("DeathParticle", &templates->transform());
        auto* t = effectTemplate->AddComponent<ParticleSystem>();
        // With no radius and no speed every particle is born at the object's own position, and
        // gravity moves it only along y. Tests can therefore compare x and z with the place the
        // effect was put, to within 1e-4.
        t->shapeRadius = 0.f;
        t->startSpeed = 0.f;
        t->stopAction = engine::ParticleStopAction::Destroy;
        t->startLifetime = 0.1f;
        t->duration = 0.1f;
        return effectTemplate;
    }
    // The body runs before any member is destroyed, and copier, a member of this class, goes
    // before the base's world. The world has to let go of its pointer here, or it would outlive
    // the copier while still pointing at it.
    ~ParticleTest() override {
        world.Clear();
        world.setObjectCloner(nullptr);
    }

    // Built after the base class, so the world it refers to already exists.
    engine::ObjectCopier copier{world};
};

TEST_F(ParticleTest, ABurstIsEmittedAgesAndDies) {
    ParticleSystem* p = addSystem();
    p->Play();
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 0) << "the burst comes at the next step";

    step(1);
    ASSERT_EQ(p->particleCount(), 20);
    const glm::vec3 start = p->particles()[0].position;
    // The first step gave age 0, and ten more of 0.02 s give 0.2 s, well inside the 0.5 s
    // lifetime. The 0.2 s duration is over by now, yet the system counts as playing while
    // particles live.
    step(10);  // 0.2 s: alive, moved, older
    ASSERT_EQ(p->particleCount(), 20);
    EXPECT_NEAR(p->particles()[0].age, 0.2f, 1e-4f);
    EXPECT_NE(p->particles()[0].position, start);
    EXPECT_TRUE(p->isPlaying()) << "particles still alive";

    // 0.2 s plus 15 steps of 0.02 s makes 0.5 s, exactly the lifetime, so a particle must die on
    // reaching it and not one step later.
    step(15);  // past the 0.5 s lifetime
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying()) << "a finished burst stops by itself";
}

TEST_F(ParticleTest, ParticlesFallUnderGravity) {
    ParticleSystem* p = addSystem();
    // Without a starting speed, velocity comes from gravity alone, and without a radius each
    // particle starts at height 0. After 0.2 s the expected speed is 9.81 * 0.2 = 1.962 downwards.
    p->startSpeed = 0.f;
    p->shapeRadius = 0.f;
    p->Play();
    step(1);
    step(10);
    ASSERT_GT(p->particleCount(), 0);
    // v = g t after 0.2 s of free fall.
    EXPECT_NEAR(p->particles()[0].velocity.y, -9.81f * 0.2f, 1e-3f);
    EXPECT_LT(p->particles()[0].position.y, 0.f);
}

TEST_F(ParticleTest, LoopingBurstsEveryDurationUntilStopped) {
    ParticleSystem* p = addSystem();
    p->looping = true;
    p->burstCount = 5;
    // A lifetime far longer than the test keeps particles from dying, so the count is simply 5 for
    // each burst made.
    p->startLifetime = 10.f;
    p->Play();
    step(1);
    EXPECT_EQ(p->particleCount(), 5);
    // These 11 steps cover 0.22 s, which passes the 0.2 s duration once and not twice: 5 + 5 = 10.
    step(11);  // past 0.2 s: one more burst
    EXPECT_EQ(p->particleCount(), 10);

    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    // 30 steps are 0.6 s, three durations. A system still looping would have added about 15
    // particles. Stop() ends emission only, and Clear() is what removes the living ones.
    step(30);
    EXPECT_EQ(p->particleCount(), 10) << "no bursts after Stop; living particles stay";
    p->Clear();
    EXPECT_EQ(p->particleCount(), 0);
}

// The limit holds for both ways of emitting: a burst of 50 fills the 8 places and drops the rest,
// and Emit(5) on a full pool adds nothing and replaces nothing.
TEST_F(ParticleTest, BurstsBeyondThePoolAreCutShort) {
    ParticleSystem* p = addSystem();
    p->maxParticles = 8;
    p->burstCount = 50;
    p->Play();
    step(1);
    EXPECT_EQ(p->particleCount(), 8);
    p->Emit(5);
    EXPECT_EQ(p->particleCount(), 8);
}

TEST_F(ParticleTest, PlayAndEmitCanBeBoundByName) {
    engine::RegisterRenderTypes();
    ParticleSystem* p = addSystem();
    // Emit works on a stopped system and adds its particles at once, so the count is 7 with no
    // step taken. Play, in contrast, only starts the system.
    p->Stop();
    ASSERT_TRUE(engine::CallMethod(*p, "Emit", engine::CallArg{7}));
    EXPECT_EQ(p->particleCount(), 7);
    ASSERT_TRUE(engine::CallMethod(*p, "Play", {}));
    EXPECT_TRUE(p->isPlaying());
}

TEST_F(ParticleTest, ConfettiTakesItsColoursFromTheList) {
    addCamera();
    ParticleSystem* p = addSystem();
    p->burstCount = 200;
    p->colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    p->Play();
    step(1);
    // The set compares exact float triples, so a blended or altered colour would count as a fourth
    // entry. A size of 3 means that each listed colour was used and no other appeared.
    std::set<std::tuple<float, float, float>> seen;
    for (const engine::Particle& particle : p->particles())
        seen.insert({particle.color.r, particle.color.g, particle.color.b});
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(renderer->stats().particles, 200);
    EXPECT_EQ(renderer->stats().instances, 200) << "each particle is one instance";
}

TEST_F(ParticleTest, PlayOnAwakeBurstsWhereTheEffectWasPutAfterCreation) {
    // As a death effect is made: copied from a template, then moved into place.
    engine::GameObject* effectTemplate = deathEffectTemplate();

    engine::GameObject* effect = world.Instantiate(*effectTemplate);
    ASSERT_NE(effect, nullptr);
    // The move comes after the copy has started playing but before any step. It passes only
    // because the burst takes its position when it is emitted, not when the effect is enabled.
    effect->transform().setPosition({3, 1, 7});
    auto* p = effect->GetComponent<ParticleSystem>();
    EXPECT_TRUE(p->isPlaying());
    step(1);
    ASSERT_GT(p->particleCount(), 0);
    EXPECT_NEAR(p->particles()[0].position.x, 3.f, 1e-4f);
    EXPECT_NEAR(p->particles()[0].position.z, 7.f, 1e-4f);

    // Once its particles have died, the effect removes itself.
    engine::Ref<engine::GameObject> handle(effect);
    // Lifetime and duration are both 0.1 s, five steps, so ten steps leave time for the particles
    // to die and for the Destroy stop action to remove the object. The Ref then turns false, where
    // a plain pointer could not tell.
    step(10);
    EXPECT_FALSE(handle);
}

TEST_F(ParticleTest, AnEffectMadeOnADestroyedOnesStorageBurstsAsANewOne) {
    engine::GameObject* effectTemplate = deathEffectTemplate();
    effectTemplate->GetComponent<ParticleSystem>()->burstCount = 8;

    // Destroyed mid-flight, its particles alive.
    engine::GameObject* first = world.Instantiate(*effectTemplate);
    step(1);
    // Spin angles serve as the burst's fingerprint, since the template gives all particles the
    // same position. They are copied out because the particles go away with the first effect.
    std::vector<float> firstSpins;
    for (const engine::Particle& particle : first->GetComponent<ParticleSystem>()->particles())
        firstSpins.push_back(particle.spinAngle);
    ASSERT_EQ(firstSpins.size(), 8u);
    world.Destroy(first);
    step(1);

    engine::GameObject* second = world.Instantiate(*effectTemplate);
    // The pointer comparison proves that storage was reused. Without it the checks below could
    // pass on a fresh object and show nothing about state left behind.
    ASSERT_EQ(second, first) << "made on the destroyed effect's storage";
    second->transform().setPosition({-4, 1, 2});
    auto* p = second->GetComponent<ParticleSystem>();
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 0) << "none of the old effect's particles";
    step(1);
    ASSERT_EQ(p->particleCount(), 8) << "its own burst, where it was put";
    EXPECT_NEAR(p->particles()[0].position.x, -4.f, 1e-4f);
    std::vector<float> secondSpins;
    for (const engine::Particle& particle : p->particles()) secondSpins.push_back(particle.spinAngle);
    EXPECT_NE(secondSpins, firstSpins) << "not the old effect's burst again";

    engine::Ref<engine::GameObject> handle(second);
    step(10);
    EXPECT_FALSE(handle) << "gone after its last particle, as a new effect is";
}

// The second effect of a run, made on the first one's storage or on new storage: the same
// burst, particle for particle (each run on a thread of its own, whose ids start afresh).
TEST_F(ParticleTest, AnEffectMadeOnADestroyedOnesStorageBurstsExactlyAsANewOneWould) {
    engine::RegisterRenderTypes();
    // Makes two effects and returns the second one's particles as five floats each. With
    // destroyFirst the first is gone before the second is made, so its storage can be taken again.
    // Otherwise it stays alive and the second must be placed elsewhere. The reused flag reports
    // which of the two happened.
    auto secondBurst = [](bool destroyFirst, bool& reused) {
        std::vector<float> values;
        // The thread is joined in the same statement, so the two runs never overlap, and the
        // locals captured by reference outlive it.
        std::thread([&] {
            engine::World world;
            engine::ObjectCopier copier{world};
            world.setObjectCloner(&copier);
            engine::GameObject* templates = world.CreateGameObject("Templates");
            templates->SetActive(false);
            engine::GameObject* effectTemplate = world.CreateGameObject("Effect", &templates->transform());
            effectTemplate->AddComponent<ParticleSystem>()->stopAction = engine::ParticleStopAction::Destroy;
            engine::GameObject* first = world.Instantiate(*effectTemplate);
            first->GetComponent<ParticleSystem>()->Simulate(0.02f);
            if (destroyFirst) world.Destroy(first);
            world.Step(0.02f);
            engine::GameObject* second = world.Instantiate(*effectTemplate);
            reused = second == first;
            auto* p = second->GetComponent<ParticleSystem>();
            // The first call emits the burst and the second ages it by 0.05 s, so the recorded
            // positions also reflect each particle's velocity.
            p->Simulate(0.02f);
            p->Simulate(0.05f);
            for (const engine::Particle& particle : p->particles())
                values.insert(values.end(), {particle.position.x, particle.position.y, particle.position.z,
                                             particle.spinAngle, particle.size});
            // The local copier is declared after the world and so destroyed before it. Objects are
            // cleared and the pointer dropped first, as in the fixture's destructor.
            world.Clear();
            world.setObjectCloner(nullptr);
        }).join();
        return values;
    };
    bool reused = false;
    bool alongside = false;
    const std::vector<float> onSpare = secondBurst(true, reused);
    const std::vector<float> onNew = secondBurst(false, alongside);
    ASSERT_TRUE(reused);
    ASSERT_FALSE(alongside);
    // Two empty lists would compare equal, so this keeps the comparison below from passing on
    // nothing. That comparison has no tolerance: the runs must match bit for bit in effect.
    ASSERT_FALSE(onNew.empty());
    EXPECT_EQ(onSpare, onNew);
}

TEST_F(ParticleTest, PausedWithTheTimeScale) {
    ParticleSystem* p = addSystem();
    p->Play();
    step(1);
    engine::Time::setTimeScale(0.f);
    // At normal speed 50 steps are 1 s, twice the lifetime, and no particle would be left. An age
    // still at 0 shows that the system runs on scaled time.
    step(50);
    // The time scale is set through a static call and not on this test's world, so it is put back
    // before the checks.
    engine::Time::setTimeScale(1.f);
    EXPECT_EQ(p->particleCount(), 20);
    EXPECT_FLOAT_EQ(p->particles()[0].age, 0.f);
}

TEST_F(ParticleTest, DisablingClearsAndReenablingPlaysAgain) {
    ParticleSystem* p = addSystem(/*playOnAwake=*/true);
    step(1);
    EXPECT_EQ(p->particleCount(), 20);
    // Disabling empties the pool at once, without a step, unlike Stop(), which leaves living
    // particles. Enabling again starts a new burst because playOnAwake applies each time and not
    // just the first.
    p->gameObject().SetActive(false);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
    p->gameObject().SetActive(true);
    step(1);
    EXPECT_EQ(p->particleCount(), 20);
}

}  // namespace
