#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace engine {

Component::~Component() = default;

World& Component::world() const {
    return gameObject_->world();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

void Component::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!gameObject_->built_ || !gameObject_->activeInHierarchy()) return;
    if (value)
        world().enableComponent(*this);
    else
        world().disableComponent(*this);
}

Routine Script::StartCoroutine(Routine routine) {
    world().StartRoutine(*this, routine);
    return routine;
}

void Script::StopCoroutine(const Routine& routine) {
    world().StopRoutine(*this, routine);
}

void Script::StopAllCoroutines() {
    world().StopRoutines(*this);
}

void Script::Invoke(std::string_view method, float seconds) {
    world().InvokeLater(*this, method, seconds);
}

void Script::CancelInvoke() {
    world().CancelInvokes(*this);
}

bool Script::IsInvoking() const {
    return world().HasInvokes(*this);
}

}  // namespace engine
