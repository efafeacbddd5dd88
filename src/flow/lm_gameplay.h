#pragma once
// On Gameplay: reports the level's start to analytics ("level-start-" and the level number).

#include "core/generic_reference.h"
#include "core/i_generic_callback.h"
#include "platform/core/component.h"
#include "platform/data/declare.h"

class LMGameplay : public engine::Script, public IGenericCallback {
public:
    static void Declare(engine::TypeBuilder<LMGameplay>& type);

    GenericReference<int> _startLevel;  // the shared level number

    void OnEventRaisedCallback(const engine::ObjectArray& param) override;
};
