#include "game_types.h"

#include "camera/register_types.h"
#include "core/register_types.h"
#include "flow/register_types.h"
#include "match/register_types.h"
#include "persistence/register_types.h"
#include "presentation/register_types.h"
#include "settings_ui/register_types.h"
#include "sound/register_types.h"
#include "throwing/register_types.h"

void RegisterGameTypes() {
    RegisterCoreTypes();
    RegisterPersistenceTypes();
    RegisterFlowTypes();
    RegisterMatchTypes();
    RegisterThrowingTypes();
    RegisterCameraTypes();
    RegisterSettingsUiTypes();
    RegisterSoundTypes();
    RegisterPresentationTypes();
}
