#pragma once
// Spins an object about one of its own axes at a steady speed.

#include "platform/core/component.h"

class ObjectRotator : public engine::Script {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    Axis _axis = Axis::Y;
    float Speed = 0.f;  // (degrees / s)

    void Update() override;
};
