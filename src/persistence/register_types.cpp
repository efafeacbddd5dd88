#include "persistence/register_types.h"

#include "persistence/game_setting.h"
#include "persistence/remote_config_data.h"
#include "platform/data/reflect.h"

void RegisterPersistenceTypes() {
    auto& r = engine::TypeRegistry::get();

    // developmentMode is not authored.
    r.asset<GameSetting>("GameSetting", {"Utilities/Game Setting", "GameSetting", 0})
        .field<&GameSetting::orginizationName>("orginizationName")
        .field<&GameSetting::gameName>("gameName")
        .field<&GameSetting::packageName>("packageName")
        .field<&GameSetting::version>("version")
        .field<&GameSetting::build>("build")
        .field<&GameSetting::signingTeamID>("signingTeamID")
        .field<&GameSetting::icon>("icon");
    r.asset<RemoteConfigData>("RemoteConfigData", {"Vornex/Remote Config", "Remote Config", 1});
}
