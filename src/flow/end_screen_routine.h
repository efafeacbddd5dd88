#pragma once
// What the two end screens (completion, failure) share: the routine that shows a screen after a
// delay, and their reaction to a raised state.
//
// A screen keeps one routine for its whole life. Starting it the first time runs it up to its
// wait; starting it again while it still waits advances it at once, so the screen shows
// immediately; starting it after it finished does nothing. So an end screen is shown at most once
// per scene load.

#include <functional>

#include "core/game_state.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/data/payload.h"

// Waits `time` seconds of game time, then activates `gameEnd` and calls `OnComplete` if given.
engine::Routine ShowAfterDelay(engine::Ref<engine::GameObject> gameEnd, float time,
                               std::function<void()> OnComplete);

// On `shownOn`: builds `isCalled` with `build` if it is still empty, then starts it on `owner`.
// On any other state: hides `panel` (a routine already waiting is left to finish).
void ReactAsEndScreen(engine::Script& owner, GameState shownOn, const engine::ObjectArray& param,
                      engine::Routine& isCalled, const engine::Ref<engine::GameObject>& panel,
                      const std::function<engine::Routine()>& build);
