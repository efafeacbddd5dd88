#pragma once
// On LevelComplete: plays the confetti.

#include "core/i_generic_callback.h"
#include "flow/panels/level_complete_vfx.h"
#include "platform/core/component.h"
#include "platform/data/declare.h"

class VFXMLevelComplete : public engine::Script, public IGenericCallback {
public:
    static void Declare(engine::TypeBuilder<VFXMLevelComplete>& type);

    LevelCompleteVFX _levelComplete;

    void OnEventRaisedCallback(const engine::ObjectArray& param) override;
};
