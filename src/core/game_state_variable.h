#pragma once

#include "core/generic_variable.h"
#include "core/game_state.h"

class GameStateVariable final : public GenericVariable<GameState> {};
