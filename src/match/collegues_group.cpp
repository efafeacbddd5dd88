#include "match/collegues_group.h"

#include "match/collegue.h"
#include "match/level_controller.h"
#include "match/player_controller.h"
#include "match/sunflower_slot.h"
#include "platform/core/game_object.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"

void ColleguesGroup::FormatCollegues() {
    engine::Transform& group = transform();
    for (int i = 1; i < group.childCount(); ++i) {
        engine::Transform* child = group.GetChild(i);
        if (!child->gameObject().activeSelf() || child->GetComponent<Collegue>() == nullptr) continue;
        engine::tween::LocalMove(*child, SunflowerSlot(i, DistanceFator, Radius), 0.5f)
            .SetEase(engine::Ease::OutBack);
    }
}

void ColleguesGroup::OnTriggerEnter(engine::Collider& other) {
    PlayerController* leader = other.gameObject().GetComponent<PlayerController>();
    if (leader == nullptr) return;
    // The collider goes off with the first recruitment; a second leader whose contact arrives in
    // the same physics step must not take the same members again.
    engine::Collider* own = GetComponent<engine::Collider>();
    if (own != nullptr && !own->enabled()) return;

    const LevelController* level = LevelController::Instance.get();
    if (level == nullptr) return;
    PlayerController* crowd = leader->IsPlayer ? level->PlayerController.get() : level->AIController.get();
    if (crowd == nullptr) return;
    for (const auto& member : AllGroupsCollegues) {
        if (!member) continue;
        member->transform().SetParent(&leader->transform(), true);
        member->PlayAnimation("Run");
        member->IsFollowingAnyOne = true;
        member->IsStoped = false;
        crowd->AllCollegues.push_back(&member->gameObject());
    }
    leader->FormatCollegues();
    if (own != nullptr) own->setEnabled(false);
}

void ColleguesGroup::Declare(engine::TypeBuilder<ColleguesGroup>& type) {
    type.name("ColleguesGroup")
        .FIELD(AllGroupsCollegues)
        .FIELD(DistanceFator)
        .FIELD(Radius)
        .METHOD(FormatCollegues)
        .METHOD(TriggerCollision);
}
