#pragma once
// On Gameplay: writes the level label ("Level :" followed by the number) and shows the in-play
// screen. Any other state hides it.

#include "core/generic_reference.h"
#include "core/i_generic_callback.h"
#include "flow/panels/gameplay.h"
#include "platform/core/component.h"
#include "platform/data/declare.h"

class UMGameplay : public engine::Script, public IGenericCallback {
public:
    static void Declare(engine::TypeBuilder<UMGameplay>& type);

    GenericReference<int> _startLevel;  // the shared level number
    Gameplay _gameplay;

    void OnEventRaisedCallback(const engine::ObjectArray& param) override;
};
