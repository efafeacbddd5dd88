#pragma once
// Writes live objects and assets back to their file form (docs/data-format.md): every declared
// field, in declaration order. References to objects among those written become paths, to
// template objects template references, to anything else null (with a warning). Template
// instances are written out as plain objects.

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/data/asset.h"

namespace engine {

std::string WriteSceneText(const std::vector<const GameObject*>& roots);
std::string WriteTemplateText(const GameObject& root);
std::string WriteAssetText(const Asset& asset);

}  // namespace engine
