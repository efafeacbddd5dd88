#pragma once
// A plain gate across a crowd's lane, showing a sign and a number. A positive gate adds its
// number of members to the first crowd whose leader passes it, once; a negative gate kills every
// member of either crowd that touches it until its number of kills is spent; a multiply gate only
// shows its sign.

#include "platform/core/component.h"
#include "platform/data/declare.h"

namespace engine {
class TextLabel;
}

class Gate : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<Gate>& type);

    DECLARED_NESTED_ENUM(Gate, Type, Positive = 0, Negative = 1, Multiply = 2);

    engine::Ref<engine::TextLabel> QuantityText;  // the gate's sign
    // Members a positive gate adds; members a negative gate may still kill.
    int Quantity = 5;
    Type type = Type::Positive;

    // Writes the sign once: "+5", "-5" or "X5". It is not updated as a negative gate kills.
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // Kept for authored bindings; it has no effect.
    void GateTrigger() {}
};
