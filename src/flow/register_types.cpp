/*
 * Hands the flow types to the type registry in a single call, naming them as template arguments. A
 * new flow type needs both its header above and an entry in the list below.
 */
#include "flow/register_types.h"

#include "flow/end_screen_summary.h"
#include "flow/level_manager.h"
#include "flow/level_settings.h"
#include "flow/lm_gameplay.h"
#include "flow/lm_level_complete.h"
#include "flow/lm_level_fail.h"
#include "flow/lm_main_menu.h"
#include "flow/main_menu_ui.h"
#include "flow/panels/gameplay.h"
#include "flow/panels/level_complete.h"
#include "flow/panels/level_complete_vfx.h"
#include "flow/panels/level_fail.h"
#include "flow/panels/main_menu.h"
#include "flow/test_controls/gameplay.h"
#include "flow/test_controls/testing.h"
#include "flow/um_gameplay.h"
#include "flow/um_level_complete.h"
#include "flow/um_level_fail.h"
#include "flow/um_main_menu.h"
#include "flow/vfxm_level_complete.h"
#include "platform/data/reflect.h"

void RegisterFlowTypes() {
    // Gameplay and test_controls::gameplay are different types whose registered names, "Gameplay"
    // and "gameplay", differ only in case, so the case of a name matters wherever data refers to
    // one.
    engine::TypeRegistry::get()
        .declare<EndScreenSummary, EndScreenTexts, Gameplay, LevelComplete, LevelCompleteVFX, LevelFail,
                 LevelManager, LevelSettings, LMGameplay, LMLevelComplete, LMLevelFail, LMMainMenu, MainMenu,
                 MainMenuUI, test_controls::gameplay, test_controls::testing, UMGameplay, UMLevelComplete,
                 UMLevelFail, UMMainMenu, VFXMLevelComplete>();
}
