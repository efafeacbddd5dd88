#pragma once
// A self-contained crowd: spawns and arranges figures below its own transform and reacts to
// objects named "gate" and "obstacle". A simpler variant of the crowd leader that nothing else
// refers to.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/data/declare.h"

class PlayerManager : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<PlayerManager>& type);

    engine::Ref<engine::Transform> Player;  // its own transform, from the first frame on
    int Count = 0;                          // its child count, refreshed at start and on spawns
    engine::Ref<engine::GameObject> ColleguePrefabe;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // Creates `number` figures at the centre, then lays all children out.
    void InstantiateCollegues(int number);
    // Moves every child, child 0 included, to its spiral slot over 0.5 s (out-back).
    void FormatCollegues();

    static constexpr int kFiguresPerChildAtGate = 50;

private:
    float DistanceFator = 0.f;
    float Radius = 0.f;
};
