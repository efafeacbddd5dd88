#pragma once
// On LevelComplete: reports the completion to analytics, advances the level number, saves it and
// writes the save file, then plays the success haptic.

#include "core/generic_reference.h"
#include "core/i_generic_callback.h"
#include "platform/core/component.h"
#include "platform/data/declare.h"

class LMLevelComplete : public engine::Script, public IGenericCallback {
public:
    static void Declare(engine::TypeBuilder<LMLevelComplete>& type);

    GenericReference<int> _startLevel;  // the shared level number

    void OnEventRaisedCallback(const engine::ObjectArray& param) override;
};
