#pragma once
// The leader of one crowd. Its members hang below its transform as children and stand in
// AllCollegues in joining order (element 0 is the crowd's front figure). The leader runs forward
// in its lane, keeps its members in a sunflower formation, spawns members for positive gates,
// shows the member count, and after the finish line drives its members into the other crowd.

#include <cstddef>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/data/declare.h"

namespace engine {
class SplineFollower;
class TextLabel;
}  // namespace engine
class Trajectory;
class AimTriggered;

class PlayerController : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<PlayerController>& type);

    engine::Ref<engine::Transform> Player;       // the transform whose children form the crowd
    engine::Ref<Trajectory> TrajectoryLauncher;  // the player's throw launcher (player's side)
    engine::Ref<AimTriggered> aimtriggered;      // the opponent's aim detector (opponent's side)
    float stopingdist = 0.05f;
    bool IsPlayer = true;
    float MovementSpeed = 10.f;  // forward speed (units / s)
    engine::Ref<engine::GameObject> ColleguePrefab;
    engine::Ref<engine::TextLabel> CountText;
    std::vector<engine::Ref<engine::GameObject>> AllCollegues;
    bool IsAttack = false;  // the members are fighting the other crowd

    void Awake() override;
    void Start() override;
    void Update() override;

    // One step of forward running; the lane's x is pinned to PositionOffset.x.
    void Move();
    // A speed of 0 or less is stored as 0.
    void SetSpeed(float speed);
    // Spawns `number` members at the leader's centre; they burst out to their formation slots.
    void IntantiateCollegues2(int number);
    // Lays the crowd out in its sunflower formation (0.5 s out-back moves, earlier moves of a
    // member keep running) and refreshes the count label.
    void FormatCollegues();
    void ShowHideCountText(bool IsShow);
    // One step of the fight against the other leader's crowd.
    void Attack();
    void StartAttacking();
    void FormateIntheEnd();
    void NormalizeSpeed();
    float IncreaseAgentStopingDist();
    // Kept for authored bindings; they have no effect.
    void PlayAnimation(std::string_view) {}
    void IntantiateCollegues(int) {}
    void MoveTowardsOpponent(engine::Transform*) {}

    // The count label shows the size of AllCollegues.
    void ShowCount();

    // Beyond this many children of Player, and before the finish line, the formation keeps the
    // crowd within ±kLaneHalfWidth across the track.
    static constexpr int kWidthLimitChildren = 30;
    static constexpr float kLaneHalfWidth = 1.7f;
    // Members the engine makes ahead when the leader starts, so that gates copy them without
    // allocating: more than the largest gate of a shipped level adds (14).
    static constexpr size_t kMembersReady = 16;

private:
    engine::SplineFollower* follower() const;

    float DistanceFator = 0.f;  // spacing factor of the formation (units)
    float Radius = 0.f;         // angle step of the formation (radians per child index)
    glm::vec3 PositionOffset{0.f};
};
