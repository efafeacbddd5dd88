/*
 * Registers the confetti reference so that data can set it.
 */
#include "flow/panels/level_complete_vfx.h"

#include "platform/data/reflect.h"

void LevelCompleteVFX::Declare(engine::TypeBuilder<LevelCompleteVFX>& type) {
    type.name("LevelCompleteVFX").FIELD(Confetti);
}
