#pragma once
// MaterialItem: one renderer's material slot with a cycle of alternative materials. Applying a
// material puts it into slot `indexM` of the renderer's shared-material list (the materials
// themselves are not copied); with HasLODs the lower-detail renderers get the same list.
//
// The cycling operations wrap around `materials` and do nothing while it is empty. An empty entry
// is skipped with a warning and nothing is applied.

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/data/asset.h"
#include "platform/data/declare.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

class MaterialItem {
public:
    static void Declare(engine::TypeBuilder<MaterialItem>& type);

    std::string Name = "NameHere";
    engine::Ref<engine::MeshRenderer> mesh;
    std::vector<engine::AssetRef<engine::Material>> materials;
    int current = 0;  // position in `materials` of the material last applied
    bool HasLODs = false;
    std::vector<engine::Ref<engine::MeshRenderer>> LODs;
    int indexM = 0;  // the material slot of `mesh` (and of the LODs) that is swapped

    MaterialItem() = default;
    explicit MaterialItem(engine::MeshRenderer* meshRenderer);
    MaterialItem(std::string name, engine::MeshRenderer* meshRenderer);
    MaterialItem(std::string name, engine::MeshRenderer* meshRenderer,
                 std::vector<engine::AssetRef<engine::Material>> materialArray);
    virtual ~MaterialItem() = default;
    MaterialItem(const MaterialItem&) = default;
    MaterialItem& operator=(const MaterialItem&) = default;

    // Advances `current` and applies that entry; an empty entry logs a warning, applies nothing
    // and still leaves `current` advanced.
    virtual void ChangeMaterial();
    virtual void NextMaterial();
    // Applies the entry at `index` (below 0 reads as 0, wrapped) and makes it current; an empty
    // entry logs a warning and leaves `current` unchanged.
    virtual void ChangeMaterial(int index);
    // Steps `current` back (wrapping to the last) and applies it, as ChangeMaterial() does.
    virtual void PreviousMaterial();
    // Applies `mat` itself; `current` is unchanged.
    virtual void ChangeMaterial(const engine::AssetRef<engine::Material>& mat);
    virtual void ChangeMaterial(bool Next);

    // The LODs take the main renderer's list with the current entry (or `mat`) in the slot.
    // The argument of the first form is not used: it always follows `current`.
    virtual void ChangeLOD(int index);
    virtual void ChangeLOD(const engine::AssetRef<engine::Material>& mat);

private:
    void applyToMesh(const engine::AssetRef<engine::Material>& mat);
    // Applies entry `current`, or warns `slotWord` + current + " is empty" when it is empty.
    void applyCurrent(const char* emptyWarning);
    void setOnLODs(const engine::AssetRef<engine::Material>& mat);
};
