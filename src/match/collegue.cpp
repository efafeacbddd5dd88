#include "match/collegue.h"

#include <algorithm>

#include "match/level_controller.h"
#include "match/match_tally.h"
#include "match/player_controller.h"
#include "platform/animation/animator.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"

void Collegue::Start() {
    if (DeathParticle) world().ReserveCopies(*DeathParticle, kDeathEffectsReady);
    const LevelController* level = LevelController::Instance.get();
    if (!IsFollowingAnyOne || level == nullptr || !level->IsGamePlaying) AnimationName = "Idle";
    PlayAnimation(AnimationName);
}

void Collegue::Update() {
    if (canRun()) Move();
}

bool Collegue::canRun() const {
    const LevelController* level = LevelController::Instance.get();
    return !IsStoped && Target && IsFollowingAnyOne && level != nullptr && level->IsGamePlaying &&
           !level->IsGameEnd;
}

void Collegue::PlayAnimation(std::string_view name) {
    if (Anim) Anim->SetTrigger(name);
    if (AnimationName != name) AnimationName = name;
}

void Collegue::Move() {
    if (AnimationName == "Idle") PlayAnimation("Run");
    if (!Target) return;  // an authored call on a member without a target
    engine::Transform& t = transform();
    t.setPosition(engine::math::MoveTowards(t.position(), Target->transform().position(),
                                            kRunSpeed * engine::Time::deltaTime()));
}

void Collegue::OnTriggerEnter(engine::Collider& other) {
    const Collegue* rival = other.gameObject().GetComponent<Collegue>();
    if (rival == nullptr || rival->Name == Name) return;
    // Both members of the pair hear this contact, even though the first to die turns its
    // collider off, and neither hears a later contact of this step: the pair dies together,
    // one for one.
    Death();
}

bool Collegue::IsDead() const {
    return gameObject().isDestroyPending();
}

void Collegue::Death() {
    if (IsDead()) return;  // one death, one effect
    LevelController* level = LevelController::Instance.get();
    if (level == nullptr) return;
    const bool isPlayer = Name == "Player";
    PlayerController* leader = isPlayer ? level->PlayerController.get() : level->AIController.get();
    if (isPlayer) level->PlayVibration(true);
    if (leader == nullptr) return;

    auto& crowd = leader->AllCollegues;
    // Before the finish line an emptied crowd keeps running; a member asked to die then is left
    // alone.
    if (!crowd.empty() || level->IsReachedToEnd) {
        if (auto* collider = GetComponent<engine::Collider>()) collider->setEnabled(false);
        if (DeathParticle) {
            if (engine::GameObject* effect = engine::Instantiate(*DeathParticle)) {
                engine::Transform& e = effect->transform();
                e.SetPositionAndRotation(transform().position(), glm::quat(1.f, 0.f, 0.f, 0.f));
                e.setPosition(e.position() + Offset);
            }
        }
        const auto self =
            std::find(crowd.begin(), crowd.end(), engine::Ref<engine::GameObject>(&gameObject()));
        if (self != crowd.end()) crowd.erase(self);
        engine::Destroy(&gameObject());
        ++(isPlayer ? MatchTally::Current().playerDeaths : MatchTally::Current().opponentDeaths);
        leader->ShowCount();
    }
    if (crowd.empty() && level->IsReachedToEnd) {
        if (isPlayer)
            level->GameFailed();
        else
            level->GameComplete();
    }
}

void Collegue::Declare(engine::TypeBuilder<Collegue>& type) {
    type.name("Collegue")
        .FIELD(Name)
        .FIELD(IsFollowingAnyOne)
        .FIELD(IsStoped)
        .FIELD(Anim)
        .FIELD(AnimationName)
        .FIELD(MovementSpeed)
        .FIELD(Target)
        .FIELD(DeathParticle)
        .FIELD(Offset)
        .METHOD(PlayAnimation)
        .METHOD(Move)
        .METHOD(Death)
        .METHOD(SetSpeed)
        .METHOD(StopMovement)
        .METHOD(StartMovement)
        .METHOD(SetTarget)
        .METHOD(SetStopingDist)
        .METHOD(Rearrange);
}
