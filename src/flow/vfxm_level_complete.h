#pragma once
// On LevelComplete: plays the confetti.

#include "core/i_generic_callback.h"
#include "flow/panels/level_complete_vfx.h"
#include "platform/core/component.h"

class VFXMLevelComplete : public engine::Script, public IGenericCallback {
public:
    LevelCompleteVFX _levelComplete;

    void OnEventRaisedCallback(const engine::ObjectArray& param) override;
};
