#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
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
    World* world = World::currentOrNull();
    if (world == nullptr || !gameObject_->built_ || !gameObject_->activeInHierarchy()) return;
    if (value)
        world->enableComponent(*this);
    else
        world->disableComponent(*this);
}

Routine Script::StartCoroutine(Routine routine) {
    World::current().StartRoutine(*this, routine);
    return routine;
}

void Script::StopCoroutine(const Routine& routine) {
    World::current().StopRoutine(*this, routine);
}

void Script::StopAllCoroutines() {
    World::current().StopRoutines(*this);
}

void Script::Invoke(std::string_view method, float seconds) {
    World::current().InvokeLater(*this, method, seconds);
}

void Script::CancelInvoke() {
    World::current().CancelInvokes(*this);
}

bool Script::IsInvoking() const {
    return World::current().HasInvokes(*this);
}

}  // namespace engine
