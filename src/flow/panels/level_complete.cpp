/*
 * Registers the delay and the panel so data can set them.
 */
#include "flow/panels/level_complete.h"

#include "platform/data/reflect.h"

void LevelComplete::Declare(engine::TypeBuilder<LevelComplete>& type) {
    type.name("LevelComplete").FIELD(delay).FIELD(Panel);
}
