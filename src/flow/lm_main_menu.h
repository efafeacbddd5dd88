#pragma once
// The level-flow reaction to MainMenu: there is none. Kept so scenes can bind it like the others.

#include "core/i_generic_callback.h"
#include "platform/core/component.h"
#include "platform/data/declare.h"

class LMMainMenu : public engine::Script, public IGenericCallback {
public:
    static void Declare(engine::TypeBuilder<LMMainMenu>& type);

    void OnEventRaisedCallback(const engine::ObjectArray&) override {}
};
