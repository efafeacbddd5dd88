#include "presentation/collider_actions.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_2d.h"

namespace {
constexpr size_t kEnter = 0;
constexpr size_t kExit = 1;
constexpr size_t kStay = 2;
}  // namespace

bool ColliderActions::counts(size_t contactSwitch, const engine::Component& other) const {
    return ShowCallBackEvents[contactSwitch] && other.gameObject().tag() == ObservedTag;
}

void ColliderActions::DestroyPlayer(float time) {
    if (Player) engine::Destroy(&Player->gameObject(), time);
}

void ColliderActions::Destroy2DPlayer(float time) {
    if (Player2D) engine::Destroy(&Player2D->gameObject(), time);
}

void ColliderActions::OnTriggerEnter(engine::Collider& other) {
    if (!counts(kEnter, other)) return;
    Player = &other;
    OnContactEnterEvent.Invoke();
}

void ColliderActions::OnTriggerExit(engine::Collider& other) {
    if (!counts(kExit, other)) return;
    OnContactExitEvent.Invoke();
}

void ColliderActions::OnTriggerStay(engine::Collider& other) {
    if (!counts(kStay, other)) return;
    Player = &other;
    OnContactStayEvent.Invoke();
}

void ColliderActions::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!counts(kEnter, other)) return;
    Player2D = &other;
    OnContactEnterEvent.Invoke();
}

void ColliderActions::OnTriggerExit2D(engine::Collider2D& other) {
    if (!counts(kExit, other)) return;
    OnContactExitEvent.Invoke();
}

void ColliderActions::OnTriggerStay2D(engine::Collider2D& other) {
    if (!counts(kStay, other)) return;
    Player2D = &other;
    OnContactStayEvent.Invoke();
}
