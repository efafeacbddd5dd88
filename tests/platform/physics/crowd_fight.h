#pragma once
// The crowd-fight workload on engine objects alone: two crowds of trigger members run at each
// other's front member and die one for one on contact. Shared by the physics tests (which pin
// its checkpoints) and the benchmarks (which time it).
//
// Each physics step, before the step is simulated, the fight applies the deaths the previous
// step reported (in report order), stops when a crowd is empty or the frame limit is reached,
// then moves every member toward the other crowd's front. The step then reports new contacts.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace crowd_fight {

constexpr float kStep = 1.f / 60.f;
constexpr int kLayerA = 8;
constexpr int kLayerB = 18;

struct Fight;

// A crowd member: tells the fight about each member of the other crowd it starts touching.
class Member final : public engine::Script {
public:
    Fight* fight = nullptr;
    int crowd = 0;
    int index = 0;  // In the formation.
    bool alive = true;
    void OnTriggerEnter(engine::Collider& other) override;
};

class FightDriver final : public engine::Script {
public:
    Fight* fight = nullptr;
    void FixedUpdate() override;
};

struct Contact {
    Member* a;  // Of crowd A.
    Member* b;
};

struct Fight {
    // Set the fixed step to kStep before stepping the world.
    Fight(int membersPerCrowd, int frameLimit)
        : physics(world, engine::PhysicsSettings{4 * membersPerCrowd}), frameLimit(frameLimit) {
        physics.setLayerCollision(kLayerA, kLayerA, false);
        physics.setLayerCollision(kLayerB, kLayerB, false);
        contacts.reserve(static_cast<size_t>(8 * membersPerCrowd));
        deaths.reserve(static_cast<size_t>(2 * membersPerCrowd));
        spawn(0, -10.f, membersPerCrowd, kLayerA);
        spawn(1, 10.f, membersPerCrowd, kLayerB);
        world.CreateGameObject("fight")->AddComponent<FightDriver>()->fight = this;
    }
    ~Fight() { world.Clear(); }
    Fight(const Fight&) = delete;
    Fight& operator=(const Fight&) = delete;

    // Member i of a crowd stands on the sunflower formation around its centre.
    void spawn(int crowd, float centreX, int n, int layer) {
        std::vector<Member*>& list = crowds[crowd];
        list.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            engine::GameObject* o = world.CreateGameObject("member");
            o->setLayer(layer);
            const float r = std::sqrt(static_cast<float>(i)) * 0.25f;
            const float a = 0.5f * static_cast<float>(i);
            o->transform().setPosition({centreX + r * std::cos(a), 0.f, r * std::sin(a)});
            auto* sphere = o->AddComponent<engine::SphereCollider>();
            sphere->isTrigger = true;
            sphere->radius = 0.25f;
            o->AddComponent<engine::Rigidbody>()->isKinematic = true;
            Member* m = o->AddComponent<Member>();
            m->fight = this;
            m->crowd = crowd;
            m->index = i;
            list.push_back(m);
        }
    }

    void frame() {
        if (over) return;
        peakCandidatePairs = std::max(peakCandidatePairs, physics.candidatePairCount());
        bool died = false;
        for (const Contact& c : contacts) {
            if (!c.a->alive || !c.b->alive) continue;
            for (Member* m : {c.a, c.b}) {
                // Destruction waits for the frame's end; the collider leaves before this step.
                m->alive = false;
                m->gameObject().GetComponent<engine::SphereCollider>()->setEnabled(false);
                world.Destroy(&m->gameObject());
            }
            deaths.push_back(c.a->index);
            deaths.push_back(c.b->index);
            died = true;
        }
        contacts.clear();
        if (died) {
            if (firstDeath == 0) firstDeath = frames;
            for (std::vector<Member*>& list : crowds)
                std::erase_if(list, [](const Member* m) { return !m->alive; });
        }
        if (crowds[0].empty() || crowds[1].empty() || frames == frameLimit) {
            over = true;
            return;
        }
        const glm::vec3 fronts[2] = {crowds[0][0]->transform().position(),
                                     crowds[1][0]->transform().position()};
        const float t = std::clamp(kStep, 0.f, 1.f);
        for (int crowd = 0; crowd < 2; ++crowd) {
            const glm::vec3 goal = fronts[1 - crowd];
            for (Member* m : crowds[crowd]) {
                engine::Transform& tr = m->transform();
                glm::vec3 p = tr.position();
                p.x += (goal.x - p.x) * t;
                p.z += (goal.z - p.z) * t;
                tr.setPosition(p);
            }
        }
        ++frames;
    }

    engine::World world;
    engine::PhysicsWorld physics;
    int frameLimit;
    std::vector<Member*> crowds[2];
    std::vector<Contact> contacts;
    std::vector<int> deaths;  // Formation indices of the dead, pair by pair (A's, then B's).
    int frames = 0;           // Moves made.
    int firstDeath = 0;       // The move after which the first contact was found; 0 for none.
    bool over = false;
    size_t peakCandidatePairs = 0;  // Pairs the broad phase passed to the shape tests, at most.
};

inline void Member::OnTriggerEnter(engine::Collider& other) {
    auto* them = other.gameObject().GetComponent<Member>();
    if (them == nullptr || them->crowd == crowd) return;
    fight->contacts.push_back(crowd == 0 ? Contact{this, them} : Contact{them, this});
}

inline void FightDriver::FixedUpdate() {
    fight->frame();
}

}  // namespace crowd_fight
