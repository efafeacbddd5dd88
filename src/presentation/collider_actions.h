#pragma once
// Invokes authored response lists when an object with the observed tag enters, stays in or
// leaves this object's trigger volume, in 3D and in 2D. Each kind of contact runs only while its
// switch in ShowCallBackEvents is on; the switches are in the order enter, exit, stay. The tag
// must match exactly, letter case included.

#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/data/declare.h"
#include "platform/data/response_list.h"

class ColliderActions : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<ColliderActions>& type);

    std::string ObservedTag;
    engine::ResponseList<> OnContactEnterEvent;
    engine::ResponseList<> OnContactExitEvent;
    engine::ResponseList<> OnContactStayEvent;
    std::array<bool, 3> ShowCallBackEvents{};
    int TagIndex = 0;  // The editor's choice index for ObservedTag; unused in play.

    // Bound to calls of the lists above: destroy the object of the last counted collider that
    // entered or stayed, `time` seconds from now. Nothing happens before a first contact.
    void DestroyPlayer(float time);
    void Destroy2DPlayer(float time);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

private:
    // Runs `list` for a contact that counts; an enter or stay also records the collider.
    template <class C>
    void react(size_t contactSwitch, C& other, engine::Ref<C>* record, const engine::ResponseList<>& list);

    engine::Ref<engine::Collider> Player;
    engine::Ref<engine::Collider2D> Player2D;
};
