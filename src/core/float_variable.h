/*
 * Gives the shared variable asset a concrete type holding a float.
 */
#pragma once

#include "core/generic_variable.h"

class FloatVariable final : public GenericVariable<float> {
public:
    static void Declare(engine::TypeBuilder<FloatVariable>& type);
};
