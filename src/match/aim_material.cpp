#include "match/aim_material.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"

void SetAimMaterial(engine::MeshRenderer* aim, const engine::AssetRef<engine::Material>& material) {
    if (aim == nullptr) return;
    std::vector<engine::AssetRef<engine::Material>> materials = aim->sharedMaterials();
    if (materials.size() < 2) {
        engine::Log::Warning("Aim \"" + aim->gameObject().name() +
                             "\" has no second material slot to colour");
        return;
    }
    materials[1] = material;
    aim->setSharedMaterials(std::move(materials));
}
