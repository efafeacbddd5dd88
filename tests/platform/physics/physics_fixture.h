#pragma once
// A world with a 3D physics world, helpers that build collider objects, and a script that writes
// every trigger callback it receives into a journal shared by the test.
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/physics.h"
#include "support/world_fixture.h"

namespace physics_test {

using Journal = std::vector<std::string>;

// Writes "<own object> <enter|stay|exit> <other collider's object>" for each callback.
class TriggerLog : public engine::Script {
public:
    Journal* journal = nullptr;
    void OnTriggerEnter(engine::Collider& other) override { write("enter", other); }
    void OnTriggerStay(engine::Collider& other) override { write("stay", other); }
    void OnTriggerExit(engine::Collider& other) override { write("exit", other); }

private:
    void write(const char* what, engine::Collider& other) {
        journal->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
};

struct Body {
    enum Kind { None, Kinematic, Dynamic };
};

// Which touching pairs report, by trigger flags and rigid bodies; the same rule in 3D and 2D.
struct PairRuleCase {
    const char* name;
    bool triggerA;
    Body::Kind bodyA;
    bool triggerB;
    Body::Kind bodyB;
    bool reports;
};
inline constexpr PairRuleCase kPairRuleCases[] = {
    {"two triggers without bodies", true, Body::None, true, Body::None, false},
    {"trigger with a kinematic body, trigger without", true, Body::Kinematic, true, Body::None, true},
    {"solid with a body, trigger without", false, Body::Kinematic, true, Body::None, true},
    {"trigger with a body, solid without", true, Body::Kinematic, false, Body::None, true},
    {"solid with a dynamic body, trigger without", false, Body::Dynamic, true, Body::None, true},
    {"two solids with bodies", false, Body::Kinematic, false, Body::Kinematic, false},
    {"two triggers with bodies", true, Body::Kinematic, true, Body::Kinematic, true},
};

// Calls make(name, x, trigger, body) for both colliders of every case, 0.5 apart and each case
// 100 units from the last; returns the journal one step should write.
template <class Make>
Journal BuildPairRuleCases(Make make) {
    Journal expected;
    float x = 0;
    for (const PairRuleCase& c : kPairRuleCases) {
        const std::string a = std::string(c.name) + " A";
        const std::string b = std::string(c.name) + " B";
        make(a, x, c.triggerA, c.bodyA);
        make(b, x + 0.5f, c.triggerB, c.bodyB);
        if (c.reports) expected.insert(expected.end(), {a + " enter " + b, b + " enter " + a});
        x += 100;
    }
    return expected;
}

class PhysicsTest : public testing_support::WorldTest {
protected:
    // An object with a sphere collider and a TriggerLog writing into `journal`.
    engine::GameObject* sphere(const std::string& name, glm::vec3 position, float radius = 0.5f,
                               bool trigger = true, Body::Kind body = Body::Kinematic, int layer = 0) {
        engine::GameObject* o = world.CreateGameObject(name);
        o->setLayer(layer);
        o->transform().setPosition(position);
        auto* c = o->AddComponent<engine::SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        if (body != Body::None) o->AddComponent<engine::Rigidbody>()->isKinematic = body == Body::Kinematic;
        o->AddComponent<TriggerLog>()->journal = &journal;
        return o;
    }

    // Journal lines written since the last call.
    Journal take() {
        Journal out;
        out.swap(journal);
        return out;
    }

    engine::PhysicsWorld physics{world};
    Journal journal;
};

}  // namespace physics_test
