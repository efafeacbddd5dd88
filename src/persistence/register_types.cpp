#include "persistence/register_types.h"

#include "persistence/game_setting.h"
#include "persistence/remote_config_data.h"
#include "platform/data/reflect.h"

void RegisterPersistenceTypes() {
    engine::TypeRegistry::get().declare<GameSetting, RemoteConfigData>();
}
