#pragma once
// On LevelFail: reports the failure to analytics and plays the failure haptic. The level number
// stays as it is.

#include "core/generic_reference.h"
#include "core/i_generic_callback.h"
#include "platform/core/component.h"
#include "platform/data/declare.h"

class LMLevelFail : public engine::Script, public IGenericCallback {
public:
    static void Declare(engine::TypeBuilder<LMLevelFail>& type);

    GenericReference<int> _startLevel;  // the shared level number

    void OnEventRaisedCallback(const engine::ObjectArray& param) override;
};
