/*
 * Checks how a GameEvent channel serves its receivers and how it copes with its lists changing in
 * the middle of a raise. The fixture builds listeners and triggers on one shared channel, and each
 * receiver writes its label into a common call log, so a test reads order, repeats and omissions
 * from that log. Listeners are served before trigger entries, and both groups from last to first.
 * Receivers join when their build ends; a listener leaves when disabled or destroyed, a trigger
 * only when destroyed.
 */
#include "core/game_event.h"

#include <functional>
#include <string>
#include <vector>

#include "core/event_data.h"
#include "core/game_event_listener.h"
#include "core/game_event_trigger.h"
#include "support/world_fixture.h"

using engine::ObjectArray;

namespace {

// A channel with receivers that write their label into `calls` (and the array they got into
// `arrays`) when served.
class GameEventTest : public testing_support::WorldTest {
protected:
    engine::AssetRef<GameEvent> channel = engine::CreateAsset<GameEvent>();
    std::vector<std::string> calls;
    std::vector<const ObjectArray*> arrays;

    // Built with its channel set before it is enabled, as a loaded scene has it.
    GameEventListener* addListener(const std::string& label, std::function<void()> also = {}) {
        world.BeginBuild();
        GameEventListener* l = world.CreateGameObject(label)->AddComponent<GameEventListener>();
        l->Event = channel;
        // The label and the extra action are captured by value because they are parameters that
        // are gone by the time of a raise. The label is logged before the extra action runs, so
        // whatever a nested raise logs comes after it.
        l->Response.AddListener([this, label, also](const ObjectArray& a) {
            calls.push_back(label);
            // Only the address is kept, for comparing identity. It must not be dereferenced later,
            // since the array may have been a temporary of the raise.
            arrays.push_back(&a);
            if (also) also();
        });
        world.EndBuild();
        return l;
    }

    // A trigger built with its entries set before it is created, as a loaded scene has it.
    GameEventTrigger* addTrigger(const std::vector<std::string>& labels) {
        world.BeginBuild();
        GameEventTrigger* t = world.CreateGameObject("trigger")->AddComponent<GameEventTrigger>();
        for (const std::string& label : labels) {
            EventData entry;
            entry.name = label;
            entry.gameEvent = channel;
            entry.response.AddListener([this, label](const ObjectArray& a) {
                calls.push_back(label);
                arrays.push_back(&a);
            });
            t->events.push_back(std::move(entry));
        }
        world.EndBuild();
        return t;
    }
};

TEST_F(GameEventTest, ServesListenersLastToFirstThenTriggerEntriesLastToFirstWithTheSameArray) {
    addListener("L1");
    addListener("L2");
    addTrigger({"T1", "T2"});
    const ObjectArray payload{std::any(7)};

    channel->Raise(payload);

    EXPECT_EQ(calls, (std::vector<std::string>{"L2", "L1", "T2", "T1"}));
    for (const ObjectArray* a : arrays) EXPECT_EQ(a, &payload) << "the raiser's array, not a copy";
}

TEST_F(GameEventTest, RaisingWithoutReceiversDoesNothing) {
    channel->Raise({});
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameEventTest, RegisteringTwiceServesOnceAndOneUnregistrationRemoves) {
    GameEventListener* l = addListener("L");
    // The listener was already registered when addListener enabled it, so this is the second
    // registration.
    channel->RegisterListener(l);
    channel->Raise({});
    EXPECT_EQ(calls, std::vector<std::string>{"L"});

    channel->UnregisterListener(l);
    channel->UnregisterListener(l);  // Not registered any more: ignored.
    channel->Raise({});
    EXPECT_EQ(calls, std::vector<std::string>{"L"});
}

TEST_F(GameEventTest, ListenerUnregisteringItselfDoesNotDisturbTheWalk) {
    addListener("L1");
    GameEventListener* self = nullptr;
    // Captures self by reference because the pointer is only known once addListener has returned;
    // the action first runs at the raise, when it is set.
    self = addListener("L2", [&] { channel->UnregisterListener(self); });
    addListener("L3");

    channel->Raise({});
    // The walk goes down by index. Removing L2 at index 1 moves L3 from 2 to 1, which was already
    // served, and leaves L1 at index 0 as the next one, so nobody is skipped or served twice.
    EXPECT_EQ(calls, (std::vector<std::string>{"L3", "L2", "L1"}));

    calls.clear();
    channel->Raise({});
    EXPECT_EQ(calls, (std::vector<std::string>{"L3", "L1"}));
}

TEST_F(GameEventTest, ListenerRegisteredDuringARaiseIsFirstServedByTheNextRaise) {
    GameEventListener* late = addListener("late");
    // addListener has registered it already, so it is taken out again to begin the test as an
    // outsider.
    channel->UnregisterListener(late);
    bool added = false;
    addListener("L", [&] {
        if (!added) channel->RegisterListener(late);
        added = true;
    });

    channel->Raise({});
    // The newcomer is added at the end of the list, above the index the downward walk has reached,
    // so this raise does not meet it. The next raise starts from the end and serves it first.
    EXPECT_EQ(calls, std::vector<std::string>{"L"});

    calls.clear();
    channel->Raise({});
    EXPECT_EQ(calls, (std::vector<std::string>{"late", "L"}));
}

TEST_F(GameEventTest, ResponseRemovingReceiversNotYetReachedSkipsThemSafely) {
    GameEventListener* l1 = addListener("L1");
    GameEventListener* l2 = addListener("L2");
    addListener("L3", [&] {
        channel->UnregisterListener(l1);
        channel->UnregisterListener(l2);
    });

    channel->Raise({});  // Index 1 of the three-entry walk now lies past the end.

    EXPECT_EQ(calls.front(), "L3");
    // The number of L3 calls is left open: once the other two are gone, L3 sits at index 0, where
    // the same walk can come to it again.
    for (const std::string& c : calls) EXPECT_EQ(c, "L3") << "removed receivers are not served";
}

TEST_F(GameEventTest, InnerRaiseFromAResponseRunsToCompletionInsideTheOuterOne) {
    int depth = 0;
    addListener("outer", [&] {
        // Only the first call raises again; without the counter each inner raise would start
        // another one without end.
        if (depth++ == 0) {
            channel->Raise({});
            calls.push_back("inner done");
        }
    });
    addTrigger({"T"});

    channel->Raise({});

    // The outer raise logs the first "outer" and starts the inner raise, which logs "outer" and
    // "T" to its end. Only then comes "inner done", and the outer raise goes on to its own "T".
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "outer", "T", "inner done", "T"}));
}

TEST_F(GameEventTest, DisabledListenerHearsNothingUntilEnabledAgain) {
    GameEventListener* l = addListener("L");
    l->setEnabled(false);
    channel->Raise({});
    EXPECT_TRUE(calls.empty());

    l->setEnabled(true);
    channel->Raise({});
    EXPECT_EQ(calls, std::vector<std::string>{"L"});
}

TEST_F(GameEventTest, TriggerEntriesHearRaisesWhileDisabledUntilTheTriggerIsDestroyed) {
    GameEventTrigger* t = addTrigger({"T"});
    // Deactivates the whole object, which for a trigger does not end the subscription; disabling a
    // listener does.
    t->gameObject().SetActive(false);
    channel->Raise({});
    EXPECT_EQ(calls, std::vector<std::string>{"T"});

    world.Destroy(&t->gameObject());
    step();
    channel->Raise({});
    // The log was not cleared, so the one "T" is still from the raise before the destruction.
    EXPECT_EQ(calls, std::vector<std::string>{"T"});
    EXPECT_TRUE(channel->eventTriggers.empty());
}

TEST_F(GameEventTest, DestroyedListenerLeavesTheChannel) {
    GameEventListener* l = addListener("L");
    world.Destroy(&l->gameObject());
    step();
    channel->Raise({});
    EXPECT_TRUE(calls.empty());
    // Checked apart from the silent raise, because the channel outlives the object and must not
    // keep a pointer to it.
    EXPECT_TRUE(channel->eventListeners.empty());
}

}  // namespace
