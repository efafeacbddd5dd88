#include "presentation/theme_material_item.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/data/reflect.h"

namespace {

using MaterialList = std::vector<engine::AssetRef<engine::Material>>;

// `list` with `mat` in `slot`; unchanged when the list has no such slot.
MaterialList WithSlot(MaterialList list, int slot, const engine::AssetRef<engine::Material>& mat) {
    if (slot >= 0 && slot < static_cast<int>(list.size())) list[static_cast<size_t>(slot)] = mat;
    return list;
}

}  // namespace

MaterialItem::MaterialItem(engine::MeshRenderer* meshRenderer) : mesh(meshRenderer) {}

MaterialItem::MaterialItem(std::string name, engine::MeshRenderer* meshRenderer)
    : Name(std::move(name)), mesh(meshRenderer) {}

MaterialItem::MaterialItem(std::string name, engine::MeshRenderer* meshRenderer,
                           std::vector<engine::AssetRef<engine::Material>> materialArray)
    : Name(std::move(name)), mesh(meshRenderer), materials(std::move(materialArray)) {}

void MaterialItem::ChangeMaterial() {
    if (materials.empty()) return;
    // 64-bit, so an authored current of INT_MAX wraps like any other.
    current =
        static_cast<int>(std::max(int64_t{current} + 1, int64_t{0}) % static_cast<int64_t>(materials.size()));
    applyCurrent("The Material on the Slot: ");
}

void MaterialItem::NextMaterial() {
    ChangeMaterial();
}

void MaterialItem::PreviousMaterial() {
    if (materials.empty()) return;
    const int count = static_cast<int>(materials.size());
    current = current <= 0 ? count - 1 : std::min(current - 1, count - 1);
    applyCurrent("The Material on the Slot: ");
}

void MaterialItem::ChangeMaterial(int index) {
    if (materials.empty()) return;
    const int position = std::max(index, 0) % static_cast<int>(materials.size());
    const engine::AssetRef<engine::Material>& mat = materials[static_cast<size_t>(position)];
    if (!mat) {
        engine::Log::Warning("The material on the Slot: " + std::to_string(position) + " is empty");
        return;
    }
    applyToMesh(mat);
    current = position;
    ChangeLOD(position);
}

void MaterialItem::ChangeMaterial(const engine::AssetRef<engine::Material>& mat) {
    applyToMesh(mat);
    ChangeLOD(mat);
}

void MaterialItem::ChangeMaterial(bool Next) {
    if (Next)
        NextMaterial();
    else
        PreviousMaterial();
}

void MaterialItem::ChangeLOD(int /*index*/) {
    if (!HasLODs) return;
    const bool hasCurrent = current >= 0 && current < static_cast<int>(materials.size()) &&
                            materials[static_cast<size_t>(current)];
    setOnLODs(hasCurrent ? materials[static_cast<size_t>(current)] : nullptr);
}

void MaterialItem::ChangeLOD(const engine::AssetRef<engine::Material>& mat) {
    if (HasLODs) setOnLODs(mat);
}

void MaterialItem::applyCurrent(const char* emptyWarning) {
    const engine::AssetRef<engine::Material>& mat = materials[static_cast<size_t>(current)];
    if (!mat) {
        engine::Log::Warning(emptyWarning + std::to_string(current) + " is empty");
        return;
    }
    applyToMesh(mat);
    ChangeLOD(current);
}

void MaterialItem::applyToMesh(const engine::AssetRef<engine::Material>& mat) {
    if (engine::MeshRenderer* renderer = mesh.get())
        renderer->setSharedMaterials(WithSlot(renderer->sharedMaterials(), indexM, mat));
}

// A null `mat` leaves the slot as the main renderer has it.
void MaterialItem::setOnLODs(const engine::AssetRef<engine::Material>& mat) {
    engine::MeshRenderer* renderer = mesh.get();
    if (renderer == nullptr) return;
    const MaterialList list =
        mat ? WithSlot(renderer->sharedMaterials(), indexM, mat) : renderer->sharedMaterials();
    for (const engine::Ref<engine::MeshRenderer>& lod : LODs)
        if (lod) lod->setSharedMaterials(list);
}

void MaterialItem::Declare(engine::TypeBuilder<MaterialItem>& type) {
    type.name("MaterialItem")
        .FIELD(Name)
        .FIELD(mesh)
        .FIELD(materials)
        .FIELD(current)
        .FIELD(HasLODs)
        .FIELD(LODs)
        .FIELD(indexM);
}
