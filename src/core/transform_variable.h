/*
 * Gives the shared variable asset a concrete type holding a transform reference.
 */
#pragma once

#include "core/generic_variable.h"
#include "platform/core/transform.h"

class TransformVariable final : public GenericVariable<engine::Ref<engine::Transform>> {
public:
    static void Declare(engine::TypeBuilder<TransformVariable>& type);
};
