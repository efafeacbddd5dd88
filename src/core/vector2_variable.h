/*
 * Gives the shared variable asset a concrete type holding a glm::vec2.
 */
#pragma once

#include <glm/vec2.hpp>

#include "core/generic_variable.h"

class Vector2Variable final : public GenericVariable<glm::vec2> {
public:
    static void Declare(engine::TypeBuilder<Vector2Variable>& type);
};
