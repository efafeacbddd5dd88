#include "core/game_event_listener.h"

#include "core/game_event.h"
#include "platform/data/reflect.h"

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

void GameEventListener::Declare(engine::TypeBuilder<GameEventListener>& type) {
    type.name("GameEventListener").FIELD(Event).FIELD(Response).METHOD(OnEventRaised);
}
