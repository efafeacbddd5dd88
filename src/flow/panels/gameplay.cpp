/*
 * Registers the label prefix, the number's text and the panel.
 */
#include "flow/panels/gameplay.h"

#include "platform/data/reflect.h"

void Gameplay::Declare(engine::TypeBuilder<Gameplay>& type) {
    type.name("Gameplay").FIELD(LevelText).FIELD(levelNumber).FIELD(Panel);
}
