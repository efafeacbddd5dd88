#include "platform/render/draw_list_builder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/render/camera.h"
#include "platform/render/figure_animation.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_registry.h"
#include "platform/render/render_settings.h"
#include "platform/render/text_label.h"

namespace engine {

namespace {

// The sky drawn without a sky material: blue overhead, pale at the horizon, grey below.
constexpr glm::vec3 kDefaultSkyTop{0.30f, 0.52f, 0.86f};
constexpr glm::vec3 kDefaultSkyHorizon{0.78f, 0.86f, 0.94f};
constexpr glm::vec3 kDefaultSkyBottom{0.42f, 0.42f, 0.42f};

glm::vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

MeshId MeshFor(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return MeshId::Box;
        case MeshKind::Sphere:
            return MeshId::Sphere;
        case MeshKind::Capsule:
            return MeshId::Capsule;
        case MeshKind::Cylinder:
            return MeshId::Cylinder;
        case MeshKind::Plane:
            return MeshId::Plane;
        case MeshKind::Figure:
            break;
    }
    return MeshId::Box;
}

// "Root/Child/Object", for messages.
std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t != nullptr; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace

const Material* DrawListBuilder::materialOf(const ParticleSystem& system) const {
    return system.material ? system.material.get() : defaultMaterial_.get();
}

DrawListBuilder::DrawListBuilder() : defaultMaterial_(CreateAsset<Material>()) {
    defaultMaterial_->setName("Default");
}

void DrawListBuilder::build(int width, int height, DrawList& out) {
    RenderRegistry& registry = RenderRegistry::get();
    registry.compactAll();

    out.batches.clear();
    out.instances.clear();
    out.glyphs.clear();
    out.particleCount = 0;
    for (size_t i = 0; i < bucketsUsed_; ++i) buckets_[i].count = 0;
    bucketsUsed_ = 0;
    lastBucket_.fill(-1);

    setView(width, height, out);
    if (!out.hasCamera) return;

    // Room for every renderer that exists (a figure is six parts) and a full pool of every
    // particle system, so showing pooled objects or a burst never grows the buffer in a frame.
    size_t room = registry.meshRenderers.alive() * kFigurePartCount;
    for (ParticleSystem* p : registry.particleSystems.items()) {
        room += p->particles().capacity();
        out.particleCount += p->particleCount();
    }
    if (out.instances.capacity() < room) out.instances.reserve(room);

    for (MeshRenderer* r : registry.meshRenderers.items()) countRenderer(*r);
    for (ParticleSystem* p : registry.particleSystems.items())
        if (!p->particles().empty()) bucketFor(MeshId::Box, materialOf(*p)).count += p->particles().size();
    placeBuckets(out);
    for (MeshRenderer* r : registry.meshRenderers.items()) addRenderer(*r, out);
    for (ParticleSystem* p : registry.particleSystems.items()) addParticles(*p, out);
    for (TextLabel* label : registry.textLabels.items()) addLabel(*label, out);
}

void DrawListBuilder::setView(int width, int height, DrawList& out) {
    out.width = std::max(width, 1);
    out.height = std::max(height, 1);
    const RenderSettings& settings = RenderSettings::active();

    const Camera* camera = Camera::main();
    out.hasCamera = camera != nullptr;
    if (camera == nullptr) {
        out.clearColor = {0, 0, 0, 1};
        out.drawSky = false;
        return;
    }
    const Transform& eye = camera->transform();
    out.view = camera->viewMatrix();
    out.projection = camera->projectionMatrix(static_cast<float>(out.width) / static_cast<float>(out.height));
    out.viewProjection = out.projection * out.view;
    out.cameraPosition = eye.position();
    out.cameraRight = eye.right();
    out.cameraUp = eye.up();

    // Ambient light.
    out.ambientSky = Rgb(settings.ambientSkyColor);
    if (settings.ambientMode == AmbientMode::Flat) {
        out.ambientEquator = out.ambientGround = out.ambientSky;
    } else {
        out.ambientEquator = Rgb(settings.ambientEquatorColor);
        out.ambientGround = Rgb(settings.ambientGroundColor);
    }

    // The sky: the sky material's colours, else a clear day. The ambient colours are light, not
    // sky: their defaults are far too dark to look at.
    out.drawSky = camera->clearFlags == CameraClearFlags::Skybox;
    out.skyTop = kDefaultSkyTop;
    out.skyHorizon = kDefaultSkyHorizon;
    out.skyBottom = kDefaultSkyBottom;
    if (const Material* sky = settings.skybox.get()) {
        if (sky->shader == ShaderKind::SkyGradient) {
            Color c;
            if (sky->TryGetColor("_SkyColor", c)) out.skyTop = Rgb(c);
            if (sky->TryGetColor("_HorizonColor", c)) out.skyHorizon = Rgb(c);
            if (sky->TryGetColor("_GroundColor", c)) out.skyBottom = Rgb(c);
        } else {
            out.skyTop = out.skyHorizon = out.skyBottom = Rgb(sky->color);
        }
    }
    const glm::vec3 clear = out.drawSky ? out.skyHorizon : Rgb(camera->backgroundColor);
    out.clearColor = {clear, 1.f};

    if (const Light* sun = Light::sun()) {
        out.lightDirection = sun->direction();
        out.lightColor = Rgb(sun->color) * std::max(sun->intensity, 0.f);
    } else {
        out.lightDirection = {0, -1, 0};
        out.lightColor = glm::vec3(0.f);
    }

    out.fogColor = Rgb(settings.fogColor);
    out.fogStart = settings.fogStartDistance;
    out.fogEnd = settings.fogEndDistance;
    out.fogDensity = std::max(settings.fogDensity, 0.f);
    if (!settings.fog) {
        out.fog = FogShading::Off;
    } else {
        switch (settings.fogMode) {
            case FogMode::Linear:
                out.fog = FogShading::Linear;
                break;
            case FogMode::Exponential:
                out.fog = FogShading::Exponential;
                break;
            case FogMode::ExponentialSquared:
                out.fog = FogShading::ExponentialSquared;
                break;
        }
    }
}

const Material* DrawListBuilder::materialFor(MeshRenderer& renderer) {
    if (const Material* m = renderer.drawnMaterial()) return m;
    if (!renderer.warnedEmptySlot_) {
        renderer.warnedEmptySlot_ = true;
        const std::string slot =
            renderer.sharedMaterials().empty()
                ? std::string("has no material")
                : "sharedMaterials[" + std::to_string(renderer.sharedMaterials().size() - 1) + "] is empty";
        Log::Warning("MeshRenderer on '" + PathOf(renderer.gameObject()) + "': " + slot +
                     "; drawing the default material");
    }
    return defaultMaterial_.get();
}

DrawListBuilder::Bucket& DrawListBuilder::bucketFor(MeshId mesh, const Material* material) {
    const size_t m = static_cast<size_t>(mesh);
    if (lastBucket_[m] >= 0) {
        Bucket& last = buckets_[static_cast<size_t>(lastBucket_[m])];
        if (last.material == material) return last;
    }
    const uint64_t key = (static_cast<uint64_t>(mesh) << 32) | material->id().generation;
    size_t i = 0;
    while (i < bucketsUsed_ && buckets_[i].key != key) ++i;
    if (i == bucketsUsed_) {
        if (bucketsUsed_ == buckets_.size()) buckets_.emplace_back();
        ++bucketsUsed_;
        buckets_[i].key = key;
        buckets_[i].material = material;
    }
    lastBucket_[m] = static_cast<int>(i);
    return buckets_[i];
}

void DrawListBuilder::countRenderer(MeshRenderer& renderer) {
    const Material* material = materialFor(renderer);
    if (renderer.mesh != MeshKind::Figure) {
        ++bucketFor(MeshFor(renderer.mesh), material).count;
        return;
    }
    bucketFor(MeshId::Box, material).count += kFigurePartCount - 1;
    ++bucketFor(MeshId::LowPolySphere, material).count;
}

const FigurePose& DrawListBuilder::poseAt(FigureMotion motion, float normalizedTime) {
    float t = normalizedTime - std::floor(normalizedTime);
    if (!std::isfinite(t)) t = 0.f;
    const int phase = static_cast<int>(t * kPosePhases + 0.5f) % kPosePhases;
    PoseTable& table = poseTables_[static_cast<size_t>(motion)];
    const auto k = static_cast<size_t>(phase);
    if (!table.made[k]) {
        PoseFigure(motion, static_cast<float>(phase) / kPosePhases, table.poses[k]);
        table.made[k] = true;
    }
    return table.poses[k];
}

void DrawListBuilder::addRenderer(MeshRenderer& renderer, DrawList& out) {
    const Material* material = materialFor(renderer);
    const glm::vec4 color = renderer.drawnColor().rgba();
    const glm::mat4 world = renderer.transform().localToWorldMatrix();
    MeshInstance* instances = out.instances.data();
    if (renderer.mesh != MeshKind::Figure) {
        instances[bucketFor(MeshFor(renderer.mesh), material).next++] = {world, color};
        return;
    }
    const FigureAnimation animation = ReadFigureAnimation(renderer);
    const FigurePose& pose = poseAt(animation.motion, animation.normalizedTime);
    // The head is the one sphere; the other five parts are boxes, written side by side.
    MeshInstance* boxes = instances + bucketFor(MeshId::Box, material).next;
    bucketFor(MeshId::Box, material).next += kFigurePartCount - 1;
    MeshInstance& head = instances[bucketFor(MeshId::LowPolySphere, material).next++];
    for (int p = 0; p < kFigurePartCount; ++p) {
        MeshInstance& to = static_cast<FigurePart>(p) == FigurePart::Head ? head : *boxes++;
        to.model = math::AffineProduct(world, pose.parts[static_cast<size_t>(p)]);
        to.color = color;
    }
}

void DrawListBuilder::addParticles(const ParticleSystem& system, DrawList& out) {
    if (system.particles().empty()) return;
    Bucket& bucket = bucketFor(MeshId::Box, materialOf(system));
    MeshInstance* instances = out.instances.data();
    for (const Particle& p : system.particles()) {
        // Shrinks to nothing over its life.
        const float size = p.size * (1.f - p.age / p.lifetime);
        glm::mat4 m = glm::translate(glm::mat4(1.f), p.position);
        m = glm::rotate(m, glm::radians(p.spinAngle), p.spinAxis);
        m = glm::scale(m, glm::vec3(size));
        instances[bucket.next++] = {m, p.color.rgba()};
    }
}

void DrawListBuilder::placeBuckets(DrawList& out) {
    order_.clear();
    size_t total = 0;
    for (size_t i = 0; i < bucketsUsed_; ++i) {
        if (buckets_[i].count == 0) continue;
        order_.push_back(i);
        total += buckets_[i].count;
    }
    std::sort(order_.begin(), order_.end(),
              [&](size_t a, size_t b) { return buckets_[a].key < buckets_[b].key; });
    out.instances.resize(total);  // Within the room reserved in build(); entries are left unset.
    size_t first = 0;
    for (size_t i : order_) {
        Bucket& b = buckets_[i];
        out.batches.push_back({static_cast<MeshId>(b.key >> 32), b.material, static_cast<uint32_t>(first),
                               static_cast<uint32_t>(b.count)});
        b.next = first;
        first += b.count;
    }
}

void DrawListBuilder::addLabel(const TextLabel& label, DrawList& out) {
    const std::vector<GlyphRect>& glyphs = label.glyphs();
    if (glyphs.empty()) return;
    const Transform& t = label.transform();
    const float scale = label.fontSize * std::fabs(t.lossyScale().x);
    const glm::vec3 right = (label.faceCamera ? out.cameraRight : t.right()) * scale;
    const glm::vec3 up = (label.faceCamera ? out.cameraUp : t.up()) * scale;
    const glm::vec3 origin = t.position();
    const glm::vec4 color = label.color.rgba();
    for (const GlyphRect& g : glyphs) out.glyphs.push_back({origin, right, up, g, color});
}

}  // namespace engine
