#pragma once
// Remote configuration: a data asset with no entries yet and no reader. RemoteConfig<T> is one
// remotely configurable value, named by its id, with its local default.

#include <string>

#include "platform/data/asset.h"
#include "platform/data/declare.h"

class RemoteConfigData : public engine::Asset {
public:
    static void Declare(engine::TypeBuilder<RemoteConfigData>& type);

    template <class T>
    struct RemoteConfig {
        std::string _id;
        T _defaultValue{};
    };
};
