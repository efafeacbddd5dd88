/*
 * Each call starts a coroutine that suspends for DelayTime seconds and then runs the response
 * list, so the caller is not held up.
 */
#include "presentation/custom_actions.h"

#include "platform/data/reflect.h"

void CustomActions::InvokeCustomEvent() {
    StartCoroutine(InvokeAfterDelay());
}

engine::Routine CustomActions::InvokeAfterDelay() {
    co_await engine::WaitForSeconds{DelayTime};
    OnCustomEvent.Invoke();
}

void CustomActions::Declare(engine::TypeBuilder<CustomActions>& type) {
    type.name("CustomActions").FIELD(DelayTime).FIELD(OnCustomEvent).METHOD(InvokeCustomEvent);
}
