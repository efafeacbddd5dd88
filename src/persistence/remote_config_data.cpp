#include "persistence/remote_config_data.h"

#include "platform/data/reflect.h"

void RemoteConfigData::Declare(engine::TypeBuilder<RemoteConfigData>& type) {
    type.name("RemoteConfigData").menu({"Vornex/Remote Config", "Remote Config", 1});
}
