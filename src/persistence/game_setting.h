#pragma once
// Build metadata of the game (names, version, build number, signing team, icon) as a data asset
// loaded from the resources. Nothing in the game reads it at run time.

#include <string>

#include "platform/data/asset.h"
#include "platform/data/declare.h"

class GameSetting : public engine::Asset {
public:
    static void Declare(engine::TypeBuilder<GameSetting>& type);

    bool developmentMode = false;  // Not authored.
    std::string orginizationName;
    std::string gameName;
    std::string packageName;
    std::string version;
    int build = 0;
    std::string signingTeamID;
    // The engine has no texture asset type yet, so the icon refers to an asset of any kind.
    engine::AssetRef<engine::Asset> icon;

    // The resource "GameSetting", loaded on first access; empty when there is none, and then
    // tried again at the next access.
    static engine::AssetRef<GameSetting> Instance();
};
