#pragma once
// Internal to the renderer: fills a DrawList from the enabled render components of the scene,
// seen from Camera::main(). Batches come out in a fixed order (mesh, then material creation
// order), instances within a batch in the order the renderers were enabled, so a frame is the
// same from run to run.

#include <cstdint>
#include <vector>

#include "platform/data/asset.h"
#include "platform/render/draw_list.h"
#include "platform/render/figure_pose.h"
#include "platform/render/material.h"

namespace engine {

class MeshRenderer;
class ParticleSystem;
class TextLabel;

class DrawListBuilder {
public:
    DrawListBuilder();
    void build(int width, int height, DrawList& out);
    // Drawn for renderers without a material, and for particles without one.
    const Material& defaultMaterial() const { return *defaultMaterial_; }

private:
    struct SortEntry {
        uint64_t key;  // mesh, then the material's creation order
        uint32_t index;  // into unsorted_
        const Material* material;
        bool operator<(const SortEntry& o) const { return key != o.key ? key < o.key : index < o.index; }
    };

    void setView(int width, int height, DrawList& out);
    void addRenderer(MeshRenderer& renderer);
    void addParticles(const ParticleSystem& system);
    void addLabel(const TextLabel& label, DrawList& out);
    void addInstance(MeshId mesh, const Material* material, const glm::mat4& model, const glm::vec4& color);
    const Material* materialFor(MeshRenderer& renderer);
    void makeBatches(DrawList& out);

    AssetRef<Material> defaultMaterial_;
    std::vector<SortEntry> entries_;
    std::vector<MeshInstance> unsorted_;
    FigurePose pose_;
    int particleCount_ = 0;
};

}  // namespace engine
