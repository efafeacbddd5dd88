/*
 * Gives the shared variable asset a concrete type holding a GameState.
 */
#pragma once

#include "core/game_state.h"
#include "core/generic_variable.h"

class GameStateVariable final : public GenericVariable<GameState> {
public:
    static void Declare(engine::TypeBuilder<GameStateVariable>& type);
};
