#pragma once
// MeshRenderer: draws one of the built-in meshes at its transform with its shared materials.
//
// Materials: `sharedMaterials` are shared with every renderer that holds the same assets. Every
// built-in mesh has a single surface, and a surface drawn again with each further material shows
// only the last one, so the renderer draws its mesh with its last material slot (a two-slot aim
// shows slot 1). An empty list or an empty slot draws the engine's default material and logs one
// warning naming the object.
//
// Per-renderer overrides: SetPropertyBlock() lays colours by property name over the shared
// materials ("_Color" replaces the main colour for this renderer only); the materials are not
// touched.
//
// Figures (MeshKind::Figure) are posed each frame from the Animator on the same object (its
// current state and normalised time); without one, from setFigureMotion().

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/data/asset.h"
#include "platform/data/declare.h"
#include "platform/render/figure_pose.h"
#include "platform/render/material.h"
#include "platform/render/material_property_block.h"

namespace engine {

class Animator;
struct FigureAnimation;

DECLARED_ENUM(MeshKind, Box, Sphere, Capsule, Cylinder, Plane, Figure);

class MeshRenderer final : public Component {
public:
    static void Declare(TypeBuilder<MeshRenderer>& type);

    MeshKind mesh = MeshKind::Box;

    const std::vector<AssetRef<Material>>& sharedMaterials() const { return sharedMaterials_; }
    void setSharedMaterials(std::vector<AssetRef<Material>> materials) {
        sharedMaterials_ = std::move(materials);
    }
    // Slot 0, or null.
    const AssetRef<Material>& sharedMaterial() const;
    // Replaces slot 0 (adding it to an empty list).
    void setSharedMaterial(AssetRef<Material> material);
    // The material this renderer draws with (its last slot), or null.
    Material* drawnMaterial() const {
        return sharedMaterials_.empty() ? nullptr : sharedMaterials_.back().get();
    }

    // Replaces this renderer's overrides with a copy of `block` (an empty block clears them).
    void SetPropertyBlock(const MaterialPropertyBlock& block) { overrides_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = overrides_; }
    bool HasPropertyBlock() const { return !overrides_.isEmpty(); }
    // Sets one colour override, keeping the others; false when the block is full.
    bool SetColor(std::string_view property, const Color& color) {
        return overrides_.SetColor(property, color);
    }
    // The main colour drawn: the "_Color" override, else the drawn material's colour.
    Color drawnColor() const;

    // The pose of a Figure whose object has no Animator.
    void setFigureMotion(FigureMotion motion, float normalizedTime) {
        figureMotion_ = motion;
        figureTime_ = normalizedTime;
    }
    FigureMotion figureMotion() const { return figureMotion_; }
    float figureTime() const { return figureTime_; }

    void OnEnable() override;
    void OnDisable() override;
    bool ResetForReuse() override;
    MeshRenderer();
    ~MeshRenderer() override;

private:
    friend class DrawListBuilder;
    friend FigureAnimation ReadFigureAnimation(const MeshRenderer& renderer);
    template <class>
    friend class ComponentList;

    // What each frame reads first, side by side; the overrides' entries follow.
    std::vector<AssetRef<Material>> sharedMaterials_;
    FigureMotion figureMotion_ = FigureMotion::Idle;
    float figureTime_ = 0.f;
    bool warnedEmptySlot_ = false;
    int listSlot_ = -1;
    // The Animator found on the object, looked up again when its component count changes.
    mutable Ref<Animator> animator_;
    mutable size_t animatorLookupComponents_ = static_cast<size_t>(-1);
    MaterialPropertyBlock overrides_;
};

}  // namespace engine
