#pragma once
// Internal to the renderer: fills a DrawList from the enabled render components of the scene,
// seen from Camera::main(). Batches come out in a fixed order (mesh, then material creation
// order), instances within a batch in the order the renderers were enabled, so a frame is the
// same from run to run.

#include <array>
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
    // The instances of one mesh and material this frame, in the order they were added. Buckets
    // are kept (with their storage) from frame to frame; a new kind of thing on screen takes a
    // spare one.
    struct Bucket {
        uint64_t key = 0;  // mesh, then the material's creation order
        const Material* material = nullptr;
        std::vector<MeshInstance> instances;
    };

    void setView(int width, int height, DrawList& out);
    void addRenderer(MeshRenderer& renderer);
    void addParticles(const ParticleSystem& system);
    void addLabel(const TextLabel& label, DrawList& out);
    // The camera-facing labels: placed on the screen, faded, cleared of badges and the interface.
    void layoutOverlay(DrawList& out);
    void emitOverlay(bool badges, DrawList& out);

    struct OnScreen {
        const TextLabel* label;
        glm::vec2 origin;  // pixels
        float cap;         // pixels per label unit
        glm::vec4 rect;    // pixels, with a badge's backing
        float opacity;
    };
    std::vector<OnScreen> onScreen_;
    void addInstance(MeshId mesh, const Material* material, const glm::mat4& model, const glm::vec4& color);
    const Material* materialFor(MeshRenderer& renderer);
    void makeBatches(DrawList& out);

    Bucket& bucketFor(MeshId mesh, const Material* material);

    AssetRef<Material> defaultMaterial_;
    std::vector<Bucket> buckets_;
    size_t bucketsUsed_ = 0;
    std::array<int, kMeshCount> lastBucket_{};  // per mesh, the bucket used last (a fast path)
    std::vector<size_t> order_;                 // bucket indices by key
    FigurePose pose_;
    int particleCount_ = 0;
    size_t particleRoom_ = 0;  // particles the pools could still add
};

}  // namespace engine
