#pragma once
// Spins an object about one of its own axes at a steady speed.

#include "platform/core/component.h"
#include "platform/data/declare.h"

class ObjectRotator : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<ObjectRotator>& type);

    DECLARED_NESTED_ENUM(ObjectRotator, Axis, X = 0, Y = 1, Z = 2);

    Axis _axis = Axis::Y;
    float Speed = 0.f;  // (degrees / s)

    void Update() override;
};
