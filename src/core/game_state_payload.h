#pragma once
// The payload of the state event: a one-element array holding the boxed state.

#include <optional>

#include "core/game_state.h"
#include "platform/data/payload.h"

// A new one-element array holding `state`, ready to raise.
engine::ObjectArray MakeGameStatePayload(GameState state);

// The state in element 0 of a raised payload. Empty when the array is empty or its first element
// is not a GameState (a response bound with a fixed argument passes an empty array): receivers
// then ignore the raise rather than read past the end.
std::optional<GameState> GameStateOf(const engine::ObjectArray& param);
