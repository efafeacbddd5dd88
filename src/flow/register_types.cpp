#include "flow/register_types.h"

#include "flow/end_screen_summary.h"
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
#include "flow/register_level_types.h"
#include "flow/test_controls/gameplay.h"
#include "flow/test_controls/testing.h"
#include "flow/um_gameplay.h"
#include "flow/um_level_complete.h"
#include "flow/um_level_fail.h"
#include "flow/um_main_menu.h"
#include "flow/vfxm_level_complete.h"
#include "platform/data/reflect.h"

void RegisterFlowTypes() {
    auto& r = engine::TypeRegistry::get();

    r.record<MainMenu>("MainMenu").field<&MainMenu::Panel>("Panel");
    r.record<Gameplay>("Gameplay")
        .field<&Gameplay::LevelText>("LevelText")
        .field<&Gameplay::levelNumber>("levelNumber")
        .field<&Gameplay::Panel>("Panel");
    r.record<LevelComplete>("LevelComplete")
        .field<&LevelComplete::delay>("delay")
        .field<&LevelComplete::Panel>("Panel");
    r.record<LevelFail>("LevelFail").field<&LevelFail::delay>("delay").field<&LevelFail::Panel>("Panel");
    r.record<LevelCompleteVFX>("LevelCompleteVFX").field<&LevelCompleteVFX::Confetti>("Confetti");

    r.component<LMGameplay>("LMGameplay")
        .field<&LMGameplay::_startLevel>("_startLevel")
        .method<&LMGameplay::OnEventRaisedCallback>("OnEventRaisedCallback");
    r.component<LMLevelComplete>("LMLevelComplete")
        .field<&LMLevelComplete::_startLevel>("_startLevel")
        .method<&LMLevelComplete::OnEventRaisedCallback>("OnEventRaisedCallback");
    r.component<LMLevelFail>("LMLevelFail")
        .field<&LMLevelFail::_startLevel>("_startLevel")
        .method<&LMLevelFail::OnEventRaisedCallback>("OnEventRaisedCallback");
    r.component<LMMainMenu>("LMMainMenu").method<&LMMainMenu::OnEventRaisedCallback>("OnEventRaisedCallback");

    r.component<UMMainMenu>("UMMainMenu")
        .field<&UMMainMenu::_mainMenu>("_mainMenu")
        .method<&UMMainMenu::OnEventRaisedCallback>("OnEventRaisedCallback");
    r.component<UMGameplay>("UMGameplay")
        .field<&UMGameplay::_startLevel>("_startLevel")
        .field<&UMGameplay::_gameplay>("_gameplay")
        .method<&UMGameplay::OnEventRaisedCallback>("OnEventRaisedCallback");
    // isCalled is run-time state, not authored.
    r.component<UMLevelComplete>("UMLevelComplete")
        .field<&UMLevelComplete::_levelComplete>("_levelComplete")
        .method<&UMLevelComplete::OnEventRaisedCallback>("OnEventRaisedCallback");
    r.component<UMLevelFail>("UMLevelFail")
        .field<&UMLevelFail::_levelFail>("_levelFail")
        .method<&UMLevelFail::OnEventRaisedCallback>("OnEventRaisedCallback");
    r.component<VFXMLevelComplete>("VFXMLevelComplete")
        .field<&VFXMLevelComplete::_levelComplete>("_levelComplete")
        .method<&VFXMLevelComplete::OnEventRaisedCallback>("OnEventRaisedCallback");

    r.record<EndScreenTexts>("EndScreenTexts")
        .field<&EndScreenTexts::Level>("Level")
        .field<&EndScreenTexts::PlayerLeft>("PlayerLeft")
        .field<&EndScreenTexts::OpponentLeft>("OpponentLeft");
    r.component<EndScreenSummary>("EndScreenSummary")
        .field<&EndScreenSummary::_startLevel>("_startLevel")
        .field<&EndScreenSummary::Complete>("Complete")
        .field<&EndScreenSummary::Fail>("Fail")
        .method<&EndScreenSummary::OnEventRaisedCallback>("OnEventRaisedCallback");

    r.component<MainMenuUI>("MainMenuUI")
        .field<&MainMenuUI::_gameStateEvent>("_gameStateEvent")
        .method<&MainMenuUI::OnTapToPlay>("OnTapToPlay");
    r.component<test_controls::gameplay>("gameplay")
        .field<&test_controls::gameplay::_gameStateEvent>("_gameStateEvent")
        .method<&test_controls::gameplay::LevelComplete>("LevelComplete")
        .method<&test_controls::gameplay::LevelFail>("LevelFail");
    r.component<test_controls::testing>("testing")
        .field<&test_controls::testing::gameEvent>("gameEvent")
        .method<&test_controls::testing::Levelcomplete>("Levelcomplete")
        .method<&test_controls::testing::LevelFailed>("LevelFailed")
        .method<&test_controls::testing::TapToPlay>("TapToPlay");

    RegisterLevelTypes();
}
