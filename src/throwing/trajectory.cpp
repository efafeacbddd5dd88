#include "throwing/trajectory.h"

#include <algorithm>

#include "match/level_controller.h"
#include "match/player_controller.h"
#include "persistence/game_manager.h"
#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/data/reflect.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "throwing/aim_triggered.h"
#include "throwing/ball.h"
#include "throwing/follow.h"
#include "throwing/throw_tally.h"
#include "throwing/trajectory_dot_pool.h"

namespace {

constexpr int kPrimaryPointer = 0;

glm::vec2 PointerInScreenFractions() {
    const glm::vec2 screen(static_cast<float>(engine::Screen::width()),
                           static_cast<float>(engine::Screen::height()));
    return engine::Input::mousePosition() / screen;
}

}  // namespace

void Trajectory::Show(const engine::Ref<engine::Transform>& marker, bool shown) {
    if (engine::Transform* t = marker.get()) t->gameObject().SetActive(shown);
}

void Trajectory::Start() {
    targetParent = &engine::World::current().CreateGameObject("Target Final")->transform();
    target->SetParent(targetParent.get(), true);
    points.reserve(static_cast<size_t>(std::max(numPoints, 0)));
    for (int i = 0; i < numPoints; ++i) points.push_back(pointsPool->GetItem());
    pointsPool->DeActiveALl();
}

void Trajectory::Update() {
    // The arc and the target show only while a finger is down on the play area, from its press
    // to its release. A press on the interface (the play button, the settings) never reaches
    // here, and an aim does not outlive closed throwing: a finger already down when throwing
    // opens has no press point to aim from, so the next aim waits for a new press.
    if (!throwingAllowed()) {
        canDraw = false;
        pointsPool->DeActiveALl();
        return;
    }
    if (!engine::Input::GetMouseButton(kPrimaryPointer) && !engine::Input::GetMouseButtonUp(kPrimaryPointer))
        canDraw = false;
    if (engine::Input::GetMouseButtonDown(kPrimaryPointer)) {
        Show(target, true);
        canDraw = true;
        ResetInputPositions();
    }
    if (engine::Input::GetMouseButtonUp(kPrimaryPointer)) {
        canDraw = false;
        engine::GameObject* ball = projectile.get();
        if (ball != nullptr && ball->transform().childCount() >= 1) Launch();
        if (IsOpponentDetect) {
            if (Ball* thrown = ball != nullptr ? ball->GetComponent<Ball>() : nullptr)
                thrown->IsOppentDetect = true;
            IsOpponentDetect = false;
        }
        Reset();
        InstantiatBall();
    }
    // Drawn with the target and height that the previous frame's aim set.
    DrawPath();
    if (canDraw) ArcMovement();
}

bool Trajectory::throwingAllowed() const {
    const GameManager& game = GameManager::Instance();
    const LevelController* level = LevelController::Instance.get();
    return game.CanThrowBall && level != nullptr && level->IsGamePlaying && game.isPlaying &&
           !level->IsReachedToEnd;
}

void Trajectory::ResetInputPositions() {
    currentvalue = PointerInScreenFractions();
    // The first aiming frame then reads a drag that puts the target twice its resting distance
    // (times the reach sensitivity) ahead, so a press alone already aims somewhere useful.
    previousvalue = currentvalue - glm::vec2(0.f, defaultTargetDistnace / MaxForward);
}

void Trajectory::ArcMovement() {
    currentvalue = PointerInScreenFractions();
    const glm::vec2 d = currentvalue - previousvalue;
    if (d.x * d.x + d.y * d.y < 9.9999994e-11f) return;

    const glm::vec3 launcher = transform().position();
    const float targetZ = target->position().z;
    targetParent->setPosition(launcher);
    targetParent->setLocalEulerAngles({0.f, d.x * moveSpeedHorizontal * 180.f, 0.f});
    const float reach = std::max(d.y, 0.03f);
    target->setLocalPosition({0.f, -1.8f, 2.f * reach * MaxForward * moveSpeedVertical});
    // A seventh of the target's forward distance as it stood before this step.
    hieght = engine::math::Clamp(std::max(targetZ - launcher.z, 1.f) / 7.f, 0.f, Maxhieght);
}

void Trajectory::Launch() {
    engine::Physics::setGravity(engine::math::kUp * gravity);
    engine::Transform& ball = projectile->transform();
    engine::Transform* companion = ball.GetChild(0);
    ball.SetParent(nullptr, true);
    if (follow* rider = companion->gameObject().GetComponent<follow>()) rider->Ball = projectile;
    companion->SetParent(nullptr, true);
    if (auto* body = projectile->GetComponent<engine::Rigidbody>()) {
        body->useGravity = true;
        body->setVelocity(CalculateLaunchData().initVel);
    }
    if (Ball* thrown = projectile->GetComponent<Ball>()) ThrowTally::Thrown(*thrown);
}

void Trajectory::Reset() {
    Show(target, false);
    targetParent->setPosition(transform().position());
    targetParent->setLocalEulerAngles({0.f, 0.f, 0.f});
    target->setLocalPosition({0.f, 0.f, defaultTargetDistnace});
    pointsPool->DeActiveALl();
}

void Trajectory::InstantiatBall() {
    engine::GameObject* ball = engine::Instantiate(*projectilePrefab);
    ball->transform().SetPositionAndRotation(transform().position(), transform().rotation());
    projectile = ball;
    ball->transform().SetParent(PlayerController.get(), true);
}

void Trajectory::UpdateProjectileValues() {
    const GameManager& game = GameManager::Instance();
    moveSpeedHorizontal = game.HorizontalSpeedValue();
    moveSpeedVertical = game.VerticalSpeedValue();
    Maxhieght = game.VerticalHeightValue() * 15.f;
    const LevelController& level = *LevelController::Instance;
    level.PlayerController->MovementSpeed = game.MovementSpeed();
    level.AIController->MovementSpeed = game.MovementSpeed();
    level.AIController->aimtriggered->DistanceToThrow = game.DistanceToThrow();
}

// The fields data holds, in their authored order. The launcher's run-time state (the pivot it
// makes, its dots, the last dot placed, the waiting ball, the drag positions, the last hit)
// starts from its defaults in every copy.
void Trajectory::Declare(engine::TypeBuilder<Trajectory>& type) {
    type.name("Trajectory")
        .FIELD(PlayerController)
        .FIELD(target)
        .required()
        .FIELD(targetOnHit)
        .required()
        .FIELD(rayMask)
        .FIELD(moveSpeedHorizontal)
        .FIELD(moveSpeedVertical)
        .FIELD(projectilePrefab)
        .required()
        .FIELD(pointsPool)
        .required()
        .FIELD(numPoints)
        .count()
        .FIELD(hieght)
        .FIELD(Maxhieght)
        .FIELD(MaxForward)
        .FIELD(gravity)
        .FIELD(canDraw)
        .FIELD(IsOpponentDetect)
        .METHOD(InstantiatBall)
        .METHOD(UpdateProjectileValues);
}
