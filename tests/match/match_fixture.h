#pragma once
// A match world built in code: a level controller with its state event, the two crowd leaders
// with their count labels, and helpers that add members, as a game scene would hold them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "core/game_event.h"
#include "core/game_state.h"
#include "match/collegue.h"
#include "match/level_controller.h"
#include "match/player_controller.h"
#include "platform/data/reflect.h"
#include "platform/physics/physics_world.h"
#include "platform/render/text_label.h"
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
    // Plays `seconds` of frames of 1/64 s (exact in binary).
    void seconds(float s);

    static std::string LabelOf(const PlayerController& leader) { return leader.CountText->text(); }
    std::string CountTextOf(const PlayerController& leader) const { return leader.CountText->text(); }

    engine::TweenSystem tweens;
    engine::PhysicsWorld physics{world};

    engine::AssetRef<GameEvent> stateEvent;
    std::vector<GameState> raised;  // every state raised on the state event, in order
    LevelController* level = nullptr;
    PlayerController* player = nullptr;
    PlayerController* opponent = nullptr;
    engine::GameObject* deathEffect = nullptr;  // the template of the members' death effect
};

}  // namespace match_test
