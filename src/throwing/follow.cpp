#include "throwing/follow.h"

#include <algorithm>

#include "match/collegue.h"
#include "match/collegues_group.h"
#include "match/level_controller.h"
#include "match/player_controller.h"
#include "platform/core/world.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

void follow::OnEnable() {
    destroyAtFinalPhase();
}

void follow::Update() {
    if (const engine::GameObject* ball = Ball.get()) transform().setPosition(ball->transform().position());
}

void follow::LateUpdate() {
    destroyAtFinalPhase();
}

void follow::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    if (object.CompareTag("Aim")) {
        // The companion drops away from the ball; it keeps killing what it falls onto, since
        // contacts reach a switched-off component too.
        if (rb) rb->isKinematic = false;
        setEnabled(false);
        return;
    }
    Collegue* member = object.GetComponent<Collegue>();
    if (member == nullptr || member->Name != "Opponent") return;
    if (Quantity >= 1) {
        killOpponent(*member);
    } else {
        engine::Destroy(Ball.get());
        engine::Destroy(&gameObject());
    }
}

void follow::killOpponent(Collegue& member) {
    const bool wasStanding = member.IsStoped;
    member.Death();
    if (rb) rb->isKinematic = false;
    if (wasStanding) {
        // A standing group member: its group must not recruit it later.
        const engine::Transform* parent = member.transform().parent();
        if (auto* group = parent != nullptr ? parent->gameObject().GetComponent<ColleguesGroup>() : nullptr) {
            auto& list = group->AllGroupsCollegues;
            const auto found = std::find(list.begin(), list.end(), engine::Ref<Collegue>(&member));
            if (found != list.end()) list.erase(found);
        }
    } else if (const LevelController* level = LevelController::Instance.get()) {
        // The opponent's crowd closes its ranks.
        if (PlayerController* crowd = level->AIController.get()) crowd->FormatCollegues();
    }
    --Quantity;
}

void follow::destroyAtFinalPhase() {
    const LevelController* level = LevelController::Instance.get();
    if (level != nullptr && level->IsReachedToEnd) engine::Destroy(&gameObject());
}

void follow::Declare(engine::TypeBuilder<follow>& type) {
    type.name("follow").FIELD(Ball).FIELD(Quantity).count().FIELD(rb);
}
