/*
 * Gives the shared variable asset a concrete type holding a glm::vec3.
 */
#pragma once

#include <glm/vec3.hpp>

#include "core/generic_variable.h"

class Vector3Variable final : public GenericVariable<glm::vec3> {
public:
    static void Declare(engine::TypeBuilder<Vector3Variable>& type);
};
