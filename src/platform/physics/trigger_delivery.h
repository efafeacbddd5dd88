#pragma once
// Delivers a step's contact events to scripts, for 3D and 2D colliders alike. Each event goes to
// every script (enabled or not) on the first collider's object, then on its rigid body's object
// if that is another one, then the same for the second collider, each time naming the other
// collider.
//
// An event whose collider has left its world (disabled, deactivated or destroyed) before the
// event's turn is dropped. Once an event's turn has come it reaches both sides, even if a
// callback disables either collider meanwhile: a pair of crowd members that kill each other on
// contact both hear it, and neither hears a later contact of this step. Callbacks may disable,
// destroy or create anything; objects and colliders are held by weak handles, so one deleted
// outright is skipped.

#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/contact_tracker.h"

namespace engine {

namespace trigger_detail {

// Calls `method` on each script of `target` while it and `other` exist.
template <class C>
void DeliverToScripts(const Ref<GameObject>& target, const Ref<C>& other, void (Script::*method)(C&)) {
    for (size_t i = 0;; ++i) {
        GameObject* object = target.get();
        if (object == nullptr) return;
        const auto& components = object->components();
        if (i >= components.size()) return;
        auto* script = components[i]->asScript();
        if (script == nullptr) continue;
        C* otherCollider = other.get();
        if (otherCollider == nullptr) return;
        (script->*method)(*otherCollider);
    }
}

// The objects that hear a collider's contacts: its own, and its rigid body's if that is another.
template <class C>
struct Recipients {
    explicit Recipients(C& collider) : own(&collider.gameObject()) {
        if (auto* body = collider.attachedRigidbody(); body != nullptr && &body->gameObject() != own.get())
            bodyObject = &body->gameObject();
    }
    Ref<GameObject> own;
    Ref<GameObject> bodyObject;
};

template <class C>
void DeliverSide(const Recipients<C>& to, const Ref<C>& other, void (Script::*method)(C&)) {
    DeliverToScripts(to.own, other, method);
    DeliverToScripts(to.bodyObject, other, method);  // Returns at once without one.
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
        C* a = resolve(e.a);
        C* b = resolve(e.b);
        if (a == nullptr || b == nullptr) continue;
        auto method = e.phase == ContactPhase::Enter  ? callbacks.enter
                      : e.phase == ContactPhase::Stay ? callbacks.stay
                                                      : callbacks.exit;
        // Both sides' recipients are fixed before any callback can re-parent or disable things.
        const trigger_detail::Recipients<C> toA(*a), toB(*b);
        const Ref<C> refA(a), refB(b);
        trigger_detail::DeliverSide(toA, refB, method);
        trigger_detail::DeliverSide(toB, refA, method);
    }
}

}  // namespace engine
