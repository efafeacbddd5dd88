#include "match/player_controller.h"

#include <cmath>
#include <string>

#include "match/collegue.h"
#include "match/level_controller.h"
#include "match/sunflower_slot.h"
#include "persistence/game_manager.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/data/reflect.h"
#include "platform/render/text_label.h"
#include "platform/spline/spline_follower.h"
#include "platform/tween/tween.h"
#include "throwing/aim_triggered.h"
#include "throwing/trajectory.h"

namespace {

constexpr float kFormationSeconds = 0.5f;
constexpr float kFightTurnRate = 3.f;  // of the remaining turn per second

}  // namespace

void PlayerController::Awake() {
    MovementSpeed = GameManager::Instance().MovementSpeed();
}

void PlayerController::Start() {
    if (ColleguePrefab) world().ReserveCopies(*ColleguePrefab, kMembersReady);
    Player = &transform();
    if (!(MovementSpeed > 0.f)) MovementSpeed = 0.f;
    ShowCount();
}

void PlayerController::Update() {
    const LevelController* level = LevelController::Instance.get();
    if (level == nullptr) return;
    if (level->IsGamePlaying && !level->IsReachedToEnd) {
        if (!level->IsGamePauseInDemo) Move();
    } else if (IsAttack) {
        Attack();
    }
}

void PlayerController::Move() {
    engine::Transform& t = transform();
    t.Translate(engine::math::kForward * (MovementSpeed * engine::Time::deltaTime()));
    const glm::vec3 local = t.localPosition();
    const glm::vec3 world = t.position();
    t.setPosition({PositionOffset.x, local.y + PositionOffset.y, world.z + PositionOffset.z});
}

void PlayerController::SetSpeed(float speed) {
    MovementSpeed = speed > 0.f ? speed : 0.f;
}

void PlayerController::IntantiateCollegues2(int number) {
    if (ColleguePrefab) {
        engine::Transform& centre = transform();
        for (int n = 0; n < number; ++n) {
            engine::GameObject* member = engine::Instantiate(*ColleguePrefab, &centre);
            if (member == nullptr) break;
            member->transform().SetPositionAndRotation(centre.position(), glm::quat(1.f, 0.f, 0.f, 0.f));
            AllCollegues.push_back(member);
        }
    }
    ShowCount();
    FormatCollegues();
}

void PlayerController::FormatCollegues() {
    const LevelController* level = LevelController::Instance.get();
    engine::Transform* crowd = Player.get();
    if (crowd != nullptr) {
        const int children = crowd->childCount();
        const bool limitWidth = children > kWidthLimitChildren && level != nullptr && !level->IsReachedToEnd;
        int k = 1;
        for (int i = 1; i < children; ++i) {
            engine::Transform* child = crowd->GetChild(i);
            if (child->GetComponent<Collegue>() == nullptr) continue;
            const float r = SunflowerRadius(i, DistanceFator);
            glm::vec3 slot = SunflowerSlot(i, DistanceFator, Radius);
            if (limitWidth && (slot.x < -kLaneHalfWidth || slot.x > kLaneHalfWidth)) {
                // Pulled to the lane's edge and scattered along the track by a fast-growing
                // argument, so a large crowd keeps to its lane.
                slot.z = r * std::sin(Radius * static_cast<float>(i) * static_cast<float>(i) *
                                      static_cast<float>(k));
                slot.x = slot.x < 0.f ? -kLaneHalfWidth : kLaneHalfWidth;
            }
            engine::tween::LocalMove(*child, slot, kFormationSeconds).SetEase(engine::Ease::OutBack);
            k += 12;
        }
    }
    ShowCount();
}

void PlayerController::ShowHideCountText(bool IsShow) {
    if (!CountText) return;
    if (engine::Transform* holder = CountText->transform().parent()) holder->gameObject().SetActive(IsShow);
}

void PlayerController::Attack() {
    LevelController* level = LevelController::Instance.get();
    if (level == nullptr) return;
    PlayerController* opponent = IsPlayer ? level->AIController.get() : level->PlayerController.get();
    if (opponent == nullptr) return;
    const float dt = engine::Time::deltaTime();

    const glm::vec3 self = transform().position();
    const glm::vec3 other = opponent->transform().position();
    const glm::quat facing = engine::math::LookRotation({other.x - self.x, 0.f, other.z - self.z});
    for (const auto& member : AllCollegues) {
        if (!member) continue;
        engine::Transform& t = member->transform();
        t.setRotation(engine::math::Slerp(t.rotation(), facing, kFightTurnRate * dt));
    }

    if (opponent->AllCollegues.empty()) {
        if (level->PlayerController) level->PlayerController->IsAttack = false;
        if (level->AIController) level->AIController->IsAttack = false;
        FormatCollegues();
        for (const auto& member : AllCollegues)
            if (member) member->transform().setEulerAngles({0.f, 0.f, 0.f});
        return;
    }

    const engine::GameObject* front = opponent->AllCollegues.front().get();
    if (front == nullptr) return;
    const glm::vec3 p = front->transform().position();
    const float t = engine::math::Clamp01(dt);
    for (const auto& member : AllCollegues) {
        if (!member) continue;
        engine::Transform& m = member->transform();
        const glm::vec3 q = m.position();
        m.setPosition(q + (glm::vec3(p.x, q.y, p.z) - q) * t);
    }
}

void PlayerController::StartAttacking() {
    if (engine::SplineFollower* f = follower()) f->setEnabled(false);
    IsAttack = true;
    Attack();
}

void PlayerController::FormateIntheEnd() {
    if (AllCollegues.empty())
        if (engine::SplineFollower* f = follower()) f->follow = false;
    FormatCollegues();
}

void PlayerController::NormalizeSpeed() {
    if (engine::SplineFollower* f = follower()) f->followSpeed = MovementSpeed;
}

float PlayerController::IncreaseAgentStopingDist() {
    stopingdist += 0.5f;
    return stopingdist;
}

void PlayerController::ShowCount() {
    if (CountText) CountText->setText(std::to_string(AllCollegues.size()));
}

engine::SplineFollower* PlayerController::follower() const {
    return GetComponent<engine::SplineFollower>();
}

void PlayerController::Declare(engine::TypeBuilder<PlayerController>& type) {
    type.name("PlayerController")
        .FIELD(Player)
        .FIELD(TrajectoryLauncher)
        .FIELD(aimtriggered)
        .requiredWhen<&PlayerController::IsPlayer>("IsPlayer", false)
        .FIELD(DistanceFator)
        .FIELD(Radius)
        .FIELD(stopingdist)
        .FIELD(IsPlayer)
        .FIELD(MovementSpeed)
        .FIELD(ColleguePrefab)
        .FIELD(CountText)
        .FIELD(AllCollegues)
        .FIELD(PositionOffset)
        .FIELD(IsAttack)
        .METHOD(Move)
        .METHOD(SetSpeed)
        .METHOD(IntantiateCollegues2)
        .METHOD(FormatCollegues)
        .METHOD(ShowHideCountText)
        .METHOD(Attack)
        .METHOD(StartAttacking)
        .METHOD(FormateIntheEnd)
        .METHOD(NormalizeSpeed)
        .METHOD(IncreaseAgentStopingDist)
        .METHOD(PlayAnimation)
        .METHOD(IntantiateCollegues)
        .METHOD(MoveTowardsOpponent);
}
