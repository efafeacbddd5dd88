#include "core/game_event_listener.h"

#include "core/game_event.h"

// A listener without a channel has nothing to listen to and stays silent.
void GameEventListener::OnEnable() {
    if (Event) Event->RegisterListener(this);
}

void GameEventListener::OnDisable() {
    if (Event) Event->UnregisterListener(this);
}

void GameEventListener::OnEventRaised(const engine::ObjectArray& obj) {
    Response.Invoke(obj);
}
