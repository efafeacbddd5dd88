#pragma once

#include "core/generic_variable.h"
#include <glm/vec3.hpp>

class Vector3Variable final : public GenericVariable<glm::vec3> {};
