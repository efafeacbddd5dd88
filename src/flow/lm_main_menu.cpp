/*
 * Registers the empty reaction's callback so that data can bind it.
 */
#include "flow/lm_main_menu.h"

#include "platform/data/reflect.h"

void LMMainMenu::Declare(engine::TypeBuilder<LMMainMenu>& type) {
    type.name("LMMainMenu").METHOD(OnEventRaisedCallback);
}
