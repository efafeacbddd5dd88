#pragma once
// On LevelComplete: shows the completion screen after its delay, at most once per scene load.
// Any other state hides it.

#include <functional>

#include "core/i_generic_callback.h"
#include "flow/panels/level_complete.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/data/declare.h"

class UMLevelComplete : public engine::Script, public IGenericCallback {
public:
    static void Declare(engine::TypeBuilder<UMLevelComplete>& type);

    LevelComplete _levelComplete;
    engine::Routine isCalled;  // The screen's one routine; empty until first needed.

    void OnEventRaisedCallback(const engine::ObjectArray& param) override;

private:
    engine::Routine GameEnd(engine::Ref<engine::GameObject> gameEnd, float time,
                            std::function<void()> OnComplete);
};
