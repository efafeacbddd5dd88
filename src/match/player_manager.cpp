#include "match/player_manager.h"

#include "match/sunflower_slot.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"

void PlayerManager::Start() {
    Player = &transform();
    Count = transform().childCount();
}

void PlayerManager::InstantiateCollegues(int number) {
    engine::Transform& centre = transform();
    if (ColleguePrefabe) {
        for (int n = 0; n < number; ++n) {
            engine::GameObject* figure = engine::Instantiate(*ColleguePrefabe, &centre);
            if (figure == nullptr) break;
            figure->transform().SetPositionAndRotation(centre.position(), glm::quat(1.f, 0.f, 0.f, 0.f));
        }
    }
    Count = centre.childCount();
    FormatCollegues();
}

void PlayerManager::FormatCollegues() {
    engine::Transform& crowd = transform();
    for (int i = 0; i < crowd.childCount(); ++i)
        engine::tween::LocalMove(*crowd.GetChild(i), SunflowerSlot(i, DistanceFator, Radius), 0.5f)
            .SetEase(engine::Ease::OutBack);
}

void PlayerManager::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& contact = other.gameObject();
    if (contact.name() == "gate") {
        InstantiateCollegues(Count * kFiguresPerChildAtGate);
        engine::Destroy(&contact);
    } else if (contact.name() == "obstacle") {
        const glm::quat upright(1.f, 0.f, 0.f, 0.f);
        const float step = 2.f * engine::Time::deltaTime();
        engine::Transform& crowd = transform();
        for (int i = 1; i < crowd.childCount(); ++i) {
            engine::Transform* child = crowd.GetChild(i);
            child->setRotation(engine::math::Slerp(child->rotation(), upright, step));
        }
        FormatCollegues();
    }
}

void PlayerManager::Declare(engine::TypeBuilder<PlayerManager>& type) {
    type.name("PlayerManager")
        .FIELD(Player)
        .FIELD(Count)
        .count()
        .FIELD(ColleguePrefabe)
        .FIELD(DistanceFator)
        .FIELD(Radius)
        .METHOD(InstantiateCollegues)
        .METHOD(FormatCollegues);
}
