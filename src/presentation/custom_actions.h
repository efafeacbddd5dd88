#pragma once
// Invokes an authored response list a fixed time after each call of InvokeCustomEvent. Every
// call waits on its own, so several invocations may be pending at once.

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/data/declare.h"
#include "platform/data/response_list.h"

class CustomActions : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<CustomActions>& type);

    float DelayTime = 0.f;  // (s)
    engine::ResponseList<> OnCustomEvent;

    // Bound to a control or an event.
    void InvokeCustomEvent();

private:
    engine::Routine InvokeAfterDelay();
};
