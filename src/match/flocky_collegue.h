#pragma once
// One decorative figure of the ambient crowd: it runs straight ahead along its own forward axis
// for the whole level.

#include "platform/core/component.h"
#include "platform/data/declare.h"

class FlockyCollegue : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<FlockyCollegue>& type);

    float Speed = 0.f;  // (units / s); 5 from the first frame on, whatever was authored

    void Start() override;
    void Update() override;
};
