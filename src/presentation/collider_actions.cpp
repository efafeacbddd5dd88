/*
 * Sends six trigger callbacks through one template, which tests the contact's switch and the
 * collider's tag, may record the collider, and then invokes a list. The 2D and 3D callbacks share
 * the switches and lists but keep separate records, and each destroy method reads its own.
 */
#include "presentation/collider_actions.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_2d.h"

namespace {
// Positions in ShowCallBackEvents, which is authored data: renumbering them would change which
// switch governs which contact.
constexpr size_t kEnter = 0;
constexpr size_t kExit = 1;
constexpr size_t kStay = 2;
}  // namespace

template <class C>
void ColliderActions::react(size_t contactSwitch, C& other, engine::Ref<C>* record,
                            const engine::ResponseList<>& list) {
    if (!ShowCallBackEvents[contactSwitch] || other.gameObject().tag() != ObservedTag) return;
    // Recorded before the list runs, so a response bound to a destroy method acts on the collider
    // of this very contact.
    if (record != nullptr) *record = &other;
    list.Invoke();
}

void ColliderActions::DestroyPlayer(float time) {
    if (Player) engine::Destroy(&Player->gameObject(), time);
}

void ColliderActions::Destroy2DPlayer(float time) {
    if (Player2D) engine::Destroy(&Player2D->gameObject(), time);
}

void ColliderActions::OnTriggerEnter(engine::Collider& other) {
    react(kEnter, other, &Player, OnContactEnterEvent);
}

void ColliderActions::OnTriggerExit(engine::Collider& other) {
    // With no record passed, an exit leaves Player as it was, and a destroy call from the exit
    // list can still reach it. The template argument is written out because C cannot be deduced
    // from nullptr.
    react<engine::Collider>(kExit, other, nullptr, OnContactExitEvent);
}

void ColliderActions::OnTriggerStay(engine::Collider& other) {
    react(kStay, other, &Player, OnContactStayEvent);
}

void ColliderActions::OnTriggerEnter2D(engine::Collider2D& other) {
    react(kEnter, other, &Player2D, OnContactEnterEvent);
}

void ColliderActions::OnTriggerExit2D(engine::Collider2D& other) {
    react<engine::Collider2D>(kExit, other, nullptr, OnContactExitEvent);
}

void ColliderActions::OnTriggerStay2D(engine::Collider2D& other) {
    react(kStay, other, &Player2D, OnContactStayEvent);
}

void ColliderActions::Declare(engine::TypeBuilder<ColliderActions>& type) {
    type.name("ColliderActions")
        .FIELD(ObservedTag)
        .FIELD(OnContactEnterEvent)
        .FIELD(OnContactExitEvent)
        .FIELD(OnContactStayEvent)
        .FIELD(ShowCallBackEvents)
        .FIELD(TagIndex)
        .METHOD(DestroyPlayer)
        .METHOD(Destroy2DPlayer);
}
