/*
 * Gives the shared variable asset a concrete type holding an int.
 */
#pragma once

#include "core/generic_variable.h"

class IntVariable final : public GenericVariable<int> {
public:
    static void Declare(engine::TypeBuilder<IntVariable>& type);
};
