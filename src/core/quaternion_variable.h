/*
 * Gives the shared variable asset a concrete type holding a glm quaternion.
 */
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "core/generic_variable.h"

class QuaternionVariable final : public GenericVariable<glm::quat> {
public:
    static void Declare(engine::TypeBuilder<QuaternionVariable>& type);
};
