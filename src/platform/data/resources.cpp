#include "platform/data/resources.h"

#include "platform/core/log.h"
#include "platform/data/data_layer.h"

namespace engine {

std::shared_ptr<Asset> Resources::Load(std::string_view path) {
    DataLayer* layer = DataLayer::current();
    if (layer == nullptr) {
        Log::Error("Resources.Load(\"" + std::string(path) +
                   "\"): no data layer is installed in the current world");
        return nullptr;
    }
    const std::string full = std::string(kResourcesFolder) + "/" + std::string(path);
    if (!layer->assets().Exists(full)) return nullptr;
    return layer->assets().Load(full);
}

}  // namespace engine
