#pragma once
// One member of a crowd: a running figure that hangs below its leader's transform and stands in
// the leader's AllCollegues list. It plays its run, idle and dance animations, can run toward a
// target point, and dies one for one when it touches a member of the other crowd.

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/data/declare.h"

namespace engine {
class Animator;
}

class Collegue final : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<Collegue>& type);

    // The crowd label, "Player" or "Opponent": two members belong to different crowds exactly
    // when their labels differ.
    std::string Name;
    bool IsFollowingAnyOne = false;  // the member belongs to a crowd and may run to its target
    bool IsStoped = false;           // while set the member does not run to its target
    engine::Ref<engine::Animator> Anim;
    std::string AnimationName = "Run";  // the trigger last set, or the one to set at start
    float MovementSpeed = 5.f;          // stored only; the running step below has its own speed
    engine::Ref<engine::GameObject> Target;
    engine::Ref<engine::GameObject> DeathParticle;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // Every field is authored: a copy made on a spare takes them all again from its original.
    bool ResetForReuse() override { return true; }

    // Sets the animator trigger `name` and remembers it ("Run", "Idle", "Dance").
    void PlayAnimation(std::string_view name);
    // One running step of 10 units per second toward Target, landing exactly on it.
    void Move();
    // Leaves the crowd and disappears; after the finish line, the last death of a crowd ends
    // the match.
    void Death();
    // True once Death has removed this member: it is gone at the end of the frame.
    bool IsDead() const;

    void SetSpeed(float speed) { MovementSpeed = speed; }
    void StopMovement(bool allow) { IsStoped = allow; }
    void StartMovement(bool allow) { IsStoped = allow; }
    // Kept for authored bindings; they have no effect.
    void SetTarget(engine::GameObject*) {}
    void SetStopingDist(float) {}
    void Rearrange() {}

    static constexpr float kRunSpeed = 10.f;  // (units / s)
    // Death effects of one template the engine makes ahead when a member starts, so that the
    // deaths of a fight make their effects without allocating: about twice the most that show
    // at once in a shipped level's fight (15 of a crowd).
    static constexpr size_t kDeathEffectsReady = 32;

private:
    bool canRun() const;

    glm::vec3 Offset{0.f};  // added to the death effect's position
};
