#pragma once

#include "core/generic_variable.h"

class BoolVariable final : public GenericVariable<bool> {};
