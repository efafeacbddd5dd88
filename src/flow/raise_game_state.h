#pragma once
// Raises `state` on the state event as a new one-element array; nothing when there is no channel.

#include "core/game_event.h"
#include "core/game_state.h"
#include "platform/data/asset.h"

void RaiseGameState(const engine::AssetRef<GameEvent>& channel, GameState state);
