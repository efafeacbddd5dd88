#pragma once

#include "core/generic_variable.h"
#include <glm/gtc/quaternion.hpp>

class QuaternionVariable final : public GenericVariable<glm::quat> {};
