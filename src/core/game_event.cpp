#include "core/game_event.h"

#include <algorithm>

#include "core/event_data.h"
#include "core/game_event_listener.h"
#include "platform/data/reflect.h"

void GameEvent::Raise(const engine::ObjectArray& obj) {
    // Walk by index over the list as it stands at each step. An index past the end (a response
    // removed receivers the walk had not reached yet) is skipped instead of read.
    const size_t n = eventListeners.size();
    for (size_t i = n; i-- > 0;) {
        if (i >= eventListeners.size()) continue;
        // A listener destroyed without being disabled reads as absent.
        if (GameEventListener* listener = eventListeners[i].get()) listener->OnEventRaised(obj);
    }
    const size_t m = eventTriggers.size();
    for (size_t j = m; j-- > 0;) {
        if (j >= eventTriggers.size()) continue;
        eventTriggers[j]->OnEventRaised(obj);
    }
}

void GameEvent::RegisterListener(GameEventListener* listener) {
    if (listener == nullptr) return;
    const engine::Ref<GameEventListener> ref(listener);
    if (std::find(eventListeners.begin(), eventListeners.end(), ref) != eventListeners.end()) return;
    eventListeners.push_back(ref);
}

void GameEvent::UnregisterListener(GameEventListener* listener) {
    if (listener == nullptr) return;
    const auto it =
        std::find(eventListeners.begin(), eventListeners.end(), engine::Ref<GameEventListener>(listener));
    if (it != eventListeners.end()) eventListeners.erase(it);
}

void GameEvent::RegisterListener(EventData* listener) {
    if (listener == nullptr) return;
    if (std::find(eventTriggers.begin(), eventTriggers.end(), listener) != eventTriggers.end()) return;
    eventTriggers.push_back(listener);
}

void GameEvent::UnregisterListener(EventData* listener) {
    const auto it = std::find(eventTriggers.begin(), eventTriggers.end(), listener);
    if (it != eventTriggers.end()) eventTriggers.erase(it);
}

// The receiver lists are filled at run time and never authored.
void GameEvent::Declare(engine::TypeBuilder<GameEvent>& type) {
    type.name("GameEvent").menu({"SO-Architecture/GameEvent", "Event-TYPE", 1}).METHOD(Raise);
}
