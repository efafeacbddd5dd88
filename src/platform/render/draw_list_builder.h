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
struct RenderRegistry;
struct RenderSettings;
class ParticleSystem;
class TextLabel;

class DrawListBuilder {
public:
    // Draws the components of `registry` in the lighting of `settings` (both of one world).
    DrawListBuilder(RenderRegistry& registry, const RenderSettings& settings);
    void build(int width, int height, DrawList& out);
    // Drawn for renderers without a material, and for particles without one.
    const Material& defaultMaterial() const { return *defaultMaterial_; }

private:
    // The instances of one mesh and material this frame. A first pass counts each bucket's
    // instances, so every bucket gets its run of the draw list's buffer; the second pass writes
    // each instance straight into its place (in the order the renderers were enabled).
    struct Bucket {
        uint64_t key = 0;  // mesh, then the material's creation order
        const Material* material = nullptr;
        size_t count = 0;
        size_t next = 0;  // where the next instance goes in the draw list
    };

    void setView(int width, int height, DrawList& out);
    // What a renderer draws, read from it in one pass (its object, transform and animator are
    // touched once) for the pass that writes the instances in order: its bucket (for a figure,
    // that of its box parts and that of its head), colour, world matrix and, for a figure, pose.
    struct Placement {
        uint32_t bucket = 0;
        uint32_t head = 0;
        const FigurePose* pose = nullptr;  // null for a plain mesh
        glm::vec4 color;
        glm::mat4 world;
    };

    void gatherRenderer(MeshRenderer& renderer);
    void addRenderer(const Placement& placement, DrawList& out);
    void addParticles(const ParticleSystem& system, DrawList& out);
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
    const Material* materialFor(MeshRenderer& renderer);
    const Material* materialOf(const ParticleSystem& system) const;
    // Orders the buckets, gives each its run of the buffer and makes the batches.
    void placeBuckets(DrawList& out);
    // The figure's pose at the phase nearest `normalizedTime` among kPosePhases a cycle.
    const FigurePose& poseAt(FigureMotion motion, float normalizedTime);

    size_t bucketIndexFor(MeshId mesh, const Material* material);
    Bucket& bucketFor(MeshId mesh, const Material* material);

    RenderRegistry& registry_;
    const RenderSettings& settings_;
    AssetRef<Material> defaultMaterial_;
    std::vector<Bucket> buckets_;
    size_t bucketsUsed_ = 0;
    std::array<int, kMeshCount> lastBucket_{};  // per mesh, the bucket used last (a fast path)
    std::vector<size_t> order_;                 // bucket indices by key
    std::vector<Placement> placements_;         // per mesh renderer, in the registry's order
    struct {
        const Material* material = nullptr;
        int mesh = -1;  // MeshKind
    } lastGathered_;    // what the last placement's buckets were found for
    // Poses are made once per motion and phase: 256 phases a cycle are finer than the frames of
    // any cycle the game plays (a run cycle lasts about 40 frames).
    static constexpr int kPosePhases = 256;
    struct PoseTable {
        std::array<FigurePose, kPosePhases> poses;
        std::array<bool, kPosePhases> made{};
    };
    std::array<PoseTable, 3> poseTables_;  // by FigureMotion
};

}  // namespace engine
