#pragma once
// Resource loading by path: data assets under assets/Resources/, named without that folder and
// without the file ending (Resources::Load<GameSetting>("GameSetting") reads
// assets/Resources/GameSetting.asset.json). Loaded once and shared like every data asset. A
// missing resource is null without a message; a broken one is null with its problems logged;
// both are tried again on the next call.

#include <memory>
#include <string_view>

#include "platform/data/asset.h"

namespace engine {

class Resources {
public:
    static std::shared_ptr<Asset> Load(std::string_view path);
    // Null also when the resource is not a T.
    template <class T>
    static AssetRef<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Load(path));
    }
};

}  // namespace engine
