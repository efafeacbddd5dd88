#pragma once
// The numbers on the two end screens: the level just played and the members left in each crowd.
// Bound to the state event: it notes the level number when play starts (the completion advances
// it before the screen shows) and fills the screen's texts when the match ends, while the screen
// still waits to appear.

#include "core/generic_reference.h"
#include "core/i_generic_callback.h"
#include "platform/core/component.h"
#include "platform/data/declare.h"
#include "platform/ui/text.h"

struct EndScreenTexts {
    engine::Ref<engine::Text> Level;         // "Level N"
    engine::Ref<engine::Text> PlayerLeft;    // the player's crowd size
    engine::Ref<engine::Text> OpponentLeft;  // the opponent's crowd size
    static void Declare(engine::TypeBuilder<EndScreenTexts>& type);
};

class EndScreenSummary : public engine::Script, public IGenericCallback {
public:
    static void Declare(engine::TypeBuilder<EndScreenSummary>& type);

    GenericReference<int> _startLevel;  // the shared level number
    EndScreenTexts Complete;
    EndScreenTexts Fail;

    void OnEventRaisedCallback(const engine::ObjectArray& param) override;

private:
    int playedLevel_ = 0;
};
