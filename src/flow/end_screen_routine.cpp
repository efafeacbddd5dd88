/*
 * Turns raised states into showing or hiding an end screen; the caller owns the routine handle
 * that carries over from one raise to the next.
 */
#include "flow/end_screen_routine.h"

#include "core/game_state_payload.h"

// Parameters are taken by value because the coroutine outlives the call that creates it, and
// references could dangle across the wait.
engine::Routine ShowAfterDelay(engine::Ref<engine::GameObject> gameEnd, float time,
                               std::function<void()> OnComplete) {
    co_await engine::WaitForSeconds{time};
    // Checked after the wait, as the object may have gone meanwhile.
    if (gameEnd) gameEnd->SetActive(true);
    if (OnComplete) OnComplete();
}

void ReactAsEndScreen(engine::Script& owner, GameState shownOn, const engine::ObjectArray& param,
                      engine::Routine& isCalled, const engine::Ref<engine::GameObject>& panel,
                      const std::function<engine::Routine()>& build) {
    const auto state = GameStateOf(param);
    if (!state) return;
    if (*state == shownOn) {
        if (!isCalled.valid()) isCalled = build();
        owner.StartCoroutine(isCalled);
    } else if (panel) {
        panel->SetActive(false);
    }
}
