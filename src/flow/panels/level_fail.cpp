/*
 * Registers the delay and the panel so data can set them.
 */
#include "flow/panels/level_fail.h"

#include "platform/data/reflect.h"

void LevelFail::Declare(engine::TypeBuilder<LevelFail>& type) {
    type.name("LevelFail").FIELD(delay).FIELD(Panel);
}
