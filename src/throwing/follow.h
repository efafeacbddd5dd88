#pragma once
// The companion of the player's ball: the ball template's first child, detached at launch, which
// then rides along with the ball and kills the opposing crowd's members it touches, up to a
// count. Once the count is spent, the next opposing member it touches removes ball and companion.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/data/declare.h"

namespace engine {
class Rigidbody;
}
class Collegue;

class follow : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<follow>& type);

    engine::Ref<engine::GameObject> Ball;  // the ball to ride along with; set by the launcher

    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void destroyAtFinalPhase();
    void killOpponent(Collegue& member);

    int Quantity = 5;                   // opposing members it may still kill
    engine::Ref<engine::Rigidbody> rb;  // kinematic while riding along
};
