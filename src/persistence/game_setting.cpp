#include "persistence/game_setting.h"

#include <memory>

#include "platform/data/reflect.h"
#include "platform/data/resources.h"

engine::AssetRef<GameSetting> GameSetting::Instance() {
    // Held weakly: once the asset database lets the asset go, the next access loads it again.
    static thread_local std::weak_ptr<GameSetting> instance;
    engine::AssetRef<GameSetting> setting = instance.lock();
    if (!setting) {
        setting = engine::Resources::Load<GameSetting>("GameSetting");
        instance = setting;
    }
    return setting;
}

// developmentMode is not authored.
void GameSetting::Declare(engine::TypeBuilder<GameSetting>& type) {
    type.name("GameSetting")
        .menu({"Utilities/Game Setting", "GameSetting", 0})
        .FIELD(orginizationName)
        .FIELD(gameName)
        .FIELD(packageName)
        .FIELD(version)
        .FIELD(build)
        .FIELD(signingTeamID)
        .FIELD(icon);
}
