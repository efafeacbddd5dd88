#pragma once
// An obstacle in one crowd's lane: a hammer that swings or a barrier that turns about a pivot.
// Members running into its trigger volumes die, up to a fixed number, but never a crowd's last
// member, and only while the obstacle is harmful. A ball hit toggles it between harmless
// (positive) and harmful (negative), recolours its aim and turns the pivot to the matching pose.
// The authored poses must put the harmful parts across the lane in the negative state and out of
// the crowds' reach in the positive one; a harmless obstacle kills nothing even while its pivot
// is still turning.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/data/asset.h"
#include "platform/data/declare.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine
class Ball;
class Collegue;

class Obstacle : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<Obstacle>& type);

    bool IsTutorial = false;                // a ball hit resumes a tutorial demonstration
    bool IsPlayerObstacle = false;          // the obstacle stands in the player's lane
    bool IsPositive = true;                 // harmless
    int Quantity = 5;                       // members it may still kill
    engine::Ref<engine::MeshRenderer> Aim;  // slot 1 shows the aim's colour
    engine::AssetRef<engine::Material> PositiveMaterial;
    engine::AssetRef<engine::Material> NegativeMaterial;

    // A harmful hammer starts swinging for ever; the aim takes its colour.
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // Kept for authored bindings; it has no effect.
    void CollisionTrigger() {}

private:
    void onMember(Collegue& member);
    void onBall(Ball& ball, engine::Collider& ballCollider);
    void changeMaterial();
    // The pivot's moves, each at AnimationSpeed degrees per second, linear, stopping the pivot's
    // running moves first without completing them.
    void swingForEver();
    void swingOut();
    void swingBack();
    bool stopPivot();

    engine::Ref<engine::GameObject> Hand;          // the tutorial's pointing hand
    engine::Ref<engine::Transform> ObstaclePivot;  // the turning part
    // After a swing out, swing back; a hammer swings for ever when turned harmful again.
    bool IsTooAndFro = false;
    // The pivot is away from its rest pose (swinging, or at the far pose): the next hit returns it.
    bool AllowToChangeAnimation = false;
    float InitialX = 0.f, InitialY = 0.f, InitialZ = 0.f;  // the rest pose (local Euler degrees)
    float FinalX = 0.f, FinalY = 0.f, FinalZ = 0.f;        // the far pose (local Euler degrees)
    float AnimationSpeed = 1.f;                            // (degrees / s)
    bool IsHammer = false;
};
