#include "presentation/custom_actions.h"

void CustomActions::InvokeCustomEvent() {
    StartCoroutine(InvokeAfterDelay());
}

engine::Routine CustomActions::InvokeAfterDelay() {
    co_await engine::WaitForSeconds{DelayTime};
    OnCustomEvent.Invoke();
}
