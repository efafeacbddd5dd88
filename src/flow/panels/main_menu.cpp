/*
 * Registers the panel reference so that data can set it.
 */
#include "flow/panels/main_menu.h"

#include "platform/data/reflect.h"

void MainMenu::Declare(engine::TypeBuilder<MainMenu>& type) {
    type.name("MainMenu").FIELD(Panel);
}
