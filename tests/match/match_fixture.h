#pragma once
// A match world built in code: a level controller with its state event, the two crowd leaders
// with their count labels, and helpers that add members, as a game scene would hold them.

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_event.h"
#include "core/game_event_listener.h"
#include "core/game_state.h"
#include "core/game_state_payload.h"
#include "game_types.h"
#include "match/collegue.h"
#include "match/level_controller.h"
#include "match/player_controller.h"
#include "platform/animation/animation_system.h"
#include "platform/app/register_engine_types.h"
#include "platform/data/object_copier.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/text_label.h"
#include "platform/spline/spline_follower.h"
#include "platform/tween/tween_system.h"
#include "support/world_fixture.h"

namespace match_test {

// Writes an authored field through its registered declaration, as the scene loader does.
template <class T>
void SetAuthored(engine::Component& component, std::string_view field, T value) {
    const engine::TypeInfo* type = engine::TypeRegistry::get().typeOf(component);
    ASSERT_NE(type, nullptr);
    const engine::FieldInfo* info = type->findField(field);
    ASSERT_NE(info, nullptr) << field;
    *static_cast<T*>(info->address(type->cast(&component))) = std::move(value);
}

class MatchTest : public testing_support::WorldTest {
protected:
    MatchTest();
    ~MatchTest() override;

    // A crowd member under `leader`, appended to its list. With `collider` it has a trigger
    // sphere of radius 0.25 on a kinematic body, so members of the two crowds that touch report.
    Collegue* AddMember(PlayerController& leader, glm::vec3 localPosition = {}, bool collider = true);
    void AddMembers(PlayerController& leader, int count);
    // A leader object at `position` with a collider that gates and groups can see.
    PlayerController* MakeLeader(const std::string& name, bool isPlayer, glm::vec3 position);
    // Plays `s` seconds in frames of 1/64 s (exact in binary).
    void seconds(float s);
    static constexpr float kFrame = 1.f / 64.f;

    static std::string LabelOf(const PlayerController& leader) { return leader.CountText->text(); }

    engine::TweenSystem tweens;
    engine::AnimationSystem animation;
    engine::PhysicsWorld physics{world};
    engine::ObjectCopier copier{world};

    engine::AssetRef<GameEvent> stateEvent;
    std::vector<GameState> raised;  // every state raised on the state event, in order
    LevelController* level = nullptr;
    PlayerController* player = nullptr;
    PlayerController* opponent = nullptr;
    // Templates stand under an inactive holder, as the template library keeps them.
    engine::GameObject* templates = nullptr;
    engine::GameObject* deathEffect = nullptr;  // the template of the members' death effect
};

inline MatchTest::MatchTest() {
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    world.addSystem(&tweens);
    world.addSystem(&animation);
    world.setObjectCloner(&copier);

    stateEvent = engine::CreateAsset<GameEvent>();
    world.BeginBuild();
    auto* screens = world.CreateGameObject("StateScreens")->AddComponent<GameEventListener>();
    screens->Event = stateEvent;
    screens->Response.AddListener([this](const engine::ObjectArray& payload) {
        if (auto state = GameStateOf(payload)) raised.push_back(*state);
    });
    level = world.CreateGameObject("LevelController")->AddComponent<LevelController>();
    SetAuthored(*level, "_gameEvent", stateEvent);
    player = MakeLeader("PlayerLeader", true, {-2.f, 0.f, 0.f});
    opponent = MakeLeader("OpponentLeader", false, {2.f, 0.f, 0.f});
    level->PlayerController = player;
    level->AIController = opponent;
    templates = world.CreateGameObject("Templates");
    templates->SetActive(false);
    deathEffect = world.CreateGameObject("DeathEffect", &templates->transform());
    deathEffect->transform().setPosition({0.f, -50.f, 0.f});
    world.EndBuild();
}

inline MatchTest::~MatchTest() {
    world.Clear();
    world.setObjectCloner(nullptr);
    world.removeSystem(&animation);
    world.removeSystem(&tweens);
}

inline PlayerController* MatchTest::MakeLeader(const std::string& name, bool isPlayer, glm::vec3 position) {
    engine::GameObject* object = world.CreateGameObject(name);
    object->transform().setPosition(position);
    auto* leader = object->AddComponent<PlayerController>();
    leader->IsPlayer = isPlayer;
    SetAuthored(*leader, "PositionOffset", glm::vec3(position.x, 0.f, 0.f));
    auto* collider = object->AddComponent<engine::SphereCollider>();
    collider->isTrigger = true;
    object->AddComponent<engine::SplineFollower>();
    // The label's holder stands above the crowd, outside the leader's children.
    engine::GameObject* holder = world.CreateGameObject(name + "CountHolder");
    leader->CountText =
        world.CreateGameObject("Count", &holder->transform())->AddComponent<engine::TextLabel>();
    return leader;
}

inline Collegue* MatchTest::AddMember(PlayerController& leader, glm::vec3 localPosition, bool collider) {
    engine::GameObject* object = world.CreateGameObject("Member", &leader.transform());
    object->transform().setLocalPosition(localPosition);
    auto* member = object->AddComponent<Collegue>();
    member->Name = leader.IsPlayer ? "Player" : "Opponent";
    member->IsFollowingAnyOne = true;
    member->DeathParticle = deathEffect;
    if (collider) {
        auto* sphere = object->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 0.25f;
        object->AddComponent<engine::Rigidbody>()->isKinematic = true;
    }
    leader.AllCollegues.push_back(object);
    return member;
}

inline void MatchTest::AddMembers(PlayerController& leader, int count) {
    for (int i = 0; i < count; ++i) AddMember(leader, {}, false);
}

inline void MatchTest::seconds(float s) {
    step(static_cast<int>(s / kFrame + 0.5f), kFrame);
}

}  // namespace match_test
