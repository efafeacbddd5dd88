#pragma once

#include "core/generic_variable.h"
#include <glm/vec2.hpp>

class Vector2Variable final : public GenericVariable<glm::vec2> {};
