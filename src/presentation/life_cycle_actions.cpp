#include "presentation/life_cycle_actions.h"

#include "platform/data/reflect.h"

namespace {
constexpr size_t kStart = 0;
constexpr size_t kCreate = 1;
constexpr size_t kEnable = 2;
constexpr size_t kDisable = 3;
}  // namespace

void LifeCycleActions::Awake() {
    if (ShowLifeCycleEvents[kCreate]) OnCreateEvent.Invoke();
}

void LifeCycleActions::Start() {
    if (ShowLifeCycleEvents[kStart]) OnStartEvent.Invoke();
}

void LifeCycleActions::OnEnable() {
    if (ShowLifeCycleEvents[kEnable]) OnEnabledEvent.Invoke();
}

void LifeCycleActions::OnDisable() {
    if (ShowLifeCycleEvents[kDisable]) OnDisabledEvent.Invoke();
}

bool LifeCycleActions::ResetForReuse() {
    OnStartEvent.RemoveAllListeners();
    OnCreateEvent.RemoveAllListeners();
    OnEnabledEvent.RemoveAllListeners();
    OnDisabledEvent.RemoveAllListeners();
    return true;
}

void LifeCycleActions::Declare(engine::TypeBuilder<LifeCycleActions>& type) {
    type.name("LifeCycleActions")
        .FIELD(OnStartEvent)
        .FIELD(OnCreateEvent)
        .FIELD(OnEnabledEvent)
        .FIELD(OnDisabledEvent)
        .FIELD(ShowLifeCycleEvents);
}
