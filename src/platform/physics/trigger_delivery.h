#pragma once
// Delivers a step's contact events to scripts, for 3D and 2D colliders alike. Each event goes to
// every script (enabled or not) on the first collider's object, then on its rigid body's object
// if that is another one, then the same for the second collider, each time naming the other
// collider. Callbacks may disable, destroy or create anything: colliders are looked up again
// before every call, so an event stops as soon as either collider leaves its world, and objects
// are held by weak handles.

#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/contact_tracker.h"

namespace engine {

namespace trigger_detail {

// Calls `method` on each script of `target` while both colliders stay registered. False once
// one of them has gone.
template <class C, class Resolve>
bool DeliverToScripts(const Ref<GameObject>& target, ColliderHandle self, ColliderHandle other, const Resolve& resolve,
                      void (Script::*method)(C&)) {
    for (size_t i = 0;; ++i) {
        GameObject* object = target.get();
        if (object == nullptr) return resolve(self) != nullptr && resolve(other) != nullptr;
        const auto& components = object->components();
        if (i >= components.size()) return true;
        auto* script = dynamic_cast<Script*>(components[i].get());
        if (script == nullptr) continue;
        C* otherCollider = resolve(other);
        if (otherCollider == nullptr || resolve(self) == nullptr) return false;
        (script->*method)(*otherCollider);
    }
}

template <class C, class Resolve>
bool DeliverSide(ColliderHandle self, ColliderHandle other, const Resolve& resolve, void (Script::*method)(C&)) {
    C* collider = resolve(self);
    if (collider == nullptr || resolve(other) == nullptr) return false;
    const Ref<GameObject> own(&collider->gameObject());
    GameObject* bodyObject = nullptr;
    if (auto* body = collider->attachedRigidbody(); body != nullptr && &body->gameObject() != own.get())
        bodyObject = &body->gameObject();
    const Ref<GameObject> bodyRef(bodyObject);
    if (!DeliverToScripts(own, self, other, resolve, method)) return false;
    return bodyObject == nullptr || DeliverToScripts(bodyRef, self, other, resolve, method);
}

}  // namespace trigger_detail

template <class C>
struct TriggerCallbacks {
    void (Script::*enter)(C&);
    void (Script::*stay)(C&);
    void (Script::*exit)(C&);
};

// `resolve(handle)` gives the collider registered under the handle, or null.
template <class C, class Resolve>
void DeliverTriggerEvents(const std::vector<ContactEvent>& events, const Resolve& resolve,
                          const TriggerCallbacks<C>& callbacks) {
    for (const ContactEvent& e : events) {
        auto method = e.phase == ContactPhase::Enter  ? callbacks.enter
                      : e.phase == ContactPhase::Stay ? callbacks.stay
                                                      : callbacks.exit;
        if (trigger_detail::DeliverSide(e.a, e.b, resolve, method)) trigger_detail::DeliverSide(e.b, e.a, resolve, method);
    }
}

}  // namespace engine
