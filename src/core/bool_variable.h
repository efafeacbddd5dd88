/*
 * Gives the shared variable asset a concrete type holding a bool.
 */
#pragma once

#include "core/generic_variable.h"

class BoolVariable final : public GenericVariable<bool> {
public:
    static void Declare(engine::TypeBuilder<BoolVariable>& type);
};
