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
#include "platform/render/sdf_font.h"
#include "platform/render/text_label.h"

namespace engine {

namespace {

// The sky drawn without a sky material: blue overhead, pale at the horizon, grey below.
constexpr glm::vec3 kDefaultSkyTop{0.30f, 0.52f, 0.86f};
constexpr glm::vec3 kDefaultSkyHorizon{0.78f, 0.86f, 0.94f};
constexpr glm::vec3 kDefaultSkyBottom{0.42f, 0.42f, 0.42f};

// Camera-facing labels (label units are capital heights; see text_layout.h).
constexpr float kNearestLabel = 0.05f;   // labels nearer the eye than this (world units) are not drawn
constexpr size_t kMinGlyphRoom = 1024;   // glyph quads held before the first labels
constexpr float kOutlinePadding = 0.1f;  // a label's outline around its glyphs
constexpr float kBadgePadding = 0.45f;   // a badge's backing around its text
constexpr float kBadgeMinAspect = 1.3f;  // a badge's least width over its height
constexpr float kGiveWayMargin = 0.5f;   // a label fades out over this gap to a badge or the interface
constexpr float kClearance = 4.f;        // pixels a badge keeps from the interface

constexpr float kFigureLegShade = 0.58f;  // a figure's legs: its colour times this
constexpr float kFigureHeadTint = 0.3f;   // a figure's head: its colour this far toward white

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

DrawListBuilder::DrawListBuilder(RenderRegistry& registry, const RenderSettings& settings)
    : registry_(registry), settings_(settings), defaultMaterial_(CreateAsset<Material>()) {
    defaultMaterial_->setName("Default");
}

void DrawListBuilder::build(int width, int height, DrawList& out) {
    RenderRegistry& registry = registry_;
    registry.compactAll();

    out.batches.clear();
    out.instances.clear();
    out.glyphs.clear();
    out.overlay.clear();
    out.labelsOnScreen.clear();
    out.backingsFirst = out.badgeGlyphsFirst = 0;
    out.particleCount = 0;
    out.font = SceneFont();
    for (size_t i = 0; i < bucketsUsed_; ++i) buckets_[i].count = 0;
    bucketsUsed_ = 0;
    lastBucket_.fill(-1);

    setView(width, height, out);
    if (!out.hasCamera) return;

    // Room for every renderer that exists (a figure is six parts) and a full pool of every
    // particle system that exists, so showing pooled objects or a burst never grows the buffer
    // in a frame.
    const size_t room = registry.meshRenderers.alive() * kFigurePartCount + registry.particleRoom;
    for (ParticleSystem* p : registry.particleSystems.items()) out.particleCount += p->particleCount();
    if (out.instances.capacity() < room) out.instances.reserve(room);
    // Room for every label's glyphs, world and overlay alike, with a label's outline and backing:
    // a badge gaining a digit or a label coming on screen never grows the buffers in a frame.
    size_t glyphRoom = 0;
    for (TextLabel* l : registry.textLabels.items()) glyphRoom += l->glyphs().size() + 2;
    glyphRoom = std::max(glyphRoom * 2, kMinGlyphRoom);
    if (out.glyphs.capacity() < glyphRoom) out.glyphs.reserve(glyphRoom);
    if (out.overlay.capacity() < glyphRoom) out.overlay.reserve(glyphRoom);

    placements_.clear();
    if (placements_.capacity() < registry.meshRenderers.alive())
        placements_.reserve(registry.meshRenderers.alive());
    for (MeshRenderer* r : registry.meshRenderers.items()) gatherRenderer(*r);
    for (ParticleSystem* p : registry.particleSystems.items())
        if (!p->particles().empty()) bucketFor(MeshId::Box, materialOf(*p)).count += p->particles().size();
    placeBuckets(out);
    for (const Placement& placement : placements_) addRenderer(placement, out);
    for (ParticleSystem* p : registry.particleSystems.items()) addParticles(*p, out);
    for (TextLabel* label : registry.textLabels.items()) addLabel(*label, out);
    layoutOverlay(out);
}

void DrawListBuilder::setView(int width, int height, DrawList& out) {
    out.width = std::max(width, 1);
    out.height = std::max(height, 1);
    const RenderSettings& settings = settings_;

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

size_t DrawListBuilder::bucketIndexFor(MeshId mesh, const Material* material) {
    const size_t m = static_cast<size_t>(mesh);
    if (lastBucket_[m] >= 0) {
        const auto last = static_cast<size_t>(lastBucket_[m]);
        if (buckets_[last].material == material) return last;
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
    return i;
}

DrawListBuilder::Bucket& DrawListBuilder::bucketFor(MeshId mesh, const Material* material) {
    return buckets_[bucketIndexFor(mesh, material)];
}

void DrawListBuilder::gatherRenderer(MeshRenderer& renderer) {
    const Material* material = materialFor(renderer);
    const bool figure = renderer.mesh == MeshKind::Figure;
    Placement placement;
    // A crowd's members follow one another with one mesh and material: the last buckets hold.
    if (!placements_.empty() && material == lastGathered_.material &&
        static_cast<int>(renderer.mesh) == lastGathered_.mesh) {
        placement.bucket = placements_.back().bucket;
        placement.head = placements_.back().head;
    } else {
        lastGathered_ = {material, static_cast<int>(renderer.mesh)};
        placement.bucket =
            static_cast<uint32_t>(bucketIndexFor(figure ? MeshId::Box : MeshFor(renderer.mesh), material));
        if (figure) placement.head = static_cast<uint32_t>(bucketIndexFor(MeshId::LowPolySphere, material));
    }
    if (figure) {
        buckets_[placement.bucket].count += kFigurePartCount - 1;
        ++buckets_[placement.head].count;
        const FigureAnimation animation = ReadFigureAnimation(renderer);
        placement.pose = &poseAt(animation.motion, animation.normalizedTime);
    } else {
        ++buckets_[placement.bucket].count;
    }
    placement.color = renderer.drawnColor().rgba();
    placement.world = renderer.transform().localToWorldMatrix();
    placements_.push_back(placement);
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

void DrawListBuilder::addRenderer(const Placement& placement, DrawList& out) {
    const glm::vec4& color = placement.color;
    const glm::mat4& world = placement.world;
    MeshInstance* instances = out.instances.data();
    if (placement.pose == nullptr) {
        instances[buckets_[placement.bucket].next++] = {world, color};
        return;
    }
    const FigurePose& pose = *placement.pose;
    // The head is the one sphere; the other five parts are boxes, written side by side.
    Bucket& boxBucket = buckets_[placement.bucket];
    MeshInstance* boxes = instances + boxBucket.next;
    boxBucket.next += kFigurePartCount - 1;
    MeshInstance& head = instances[buckets_[placement.head].next++];
    // Two tones of the side's colour: the legs a shade darker, the head a little lighter, so the
    // figure's shape reads even in a packed crowd.
    const glm::vec4 legs{glm::vec3(color) * kFigureLegShade, color.a};
    const glm::vec4 face{glm::mix(glm::vec3(color), glm::vec3(1.f), kFigureHeadTint), color.a};
    auto place = [&](MeshInstance& to, FigurePart part, const glm::vec4& tone) {
        to.model = math::AffineProduct(world, pose[part]);
        to.color = tone;
    };
    place(boxes[0], FigurePart::Torso, color);
    place(head, FigurePart::Head, face);
    place(boxes[1], FigurePart::LeftArm, color);
    place(boxes[2], FigurePart::RightArm, color);
    place(boxes[3], FigurePart::LeftLeg, legs);
    place(boxes[4], FigurePart::RightLeg, legs);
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
    const glm::vec4 color = label.color.rgba();
    if (!label.faceCamera) {
        for (const GlyphRect& g : glyphs)
            out.glyphs.push_back({t.position(), t.right() * scale, t.up() * scale, g.rect, color, 0.f, g.uv});
        return;
    }
    if (color.a <= 0.f) return;
    const glm::vec4 clip = out.viewProjection * glm::vec4(t.position(), 1.f);
    if (clip.w < kNearestLabel) return;  // behind the eye
    const float w = static_cast<float>(out.width), h = static_cast<float>(out.height);
    // On whole pixels: text that drifts by fractions of a pixel as the camera eases shimmers at
    // its edges.
    const glm::vec2 origin =
        glm::round(glm::vec2{(clip.x / clip.w * 0.5f + 0.5f) * w, (clip.y / clip.w * 0.5f + 0.5f) * h});
    // A world unit at the label's depth, in pixels, for a perspective projection.
    float cap = scale * 0.5f * h * out.projection[1][1] / clip.w;
    if (label.maxScreenSize > 0.f) cap = std::min(cap, label.maxScreenSize * h);
    if (label.minScreenSize > 0.f) cap = std::max(cap, label.minScreenSize * h);

    const glm::vec4& first = glyphs[0].rect;
    glm::vec4 extent{first.x, first.y, first.x + first.z, first.y + first.w};
    for (const GlyphRect& glyph : glyphs) {
        const glm::vec4& g = glyph.rect;
        extent = {std::min(extent.x, g.x), std::min(extent.y, g.y), std::max(extent.z, g.x + g.z),
                  std::max(extent.w, g.y + g.w)};
    }
    const float pad = label.badge ? kBadgePadding : kOutlinePadding;
    glm::vec4 rect{origin.x + (extent.x - pad) * cap, origin.y + (extent.y - pad) * cap,
                   origin.x + (extent.z + pad) * cap, origin.y + (extent.w + pad) * cap};
    if (label.badge) {  // never narrower than a pill on its side
        const float grow = std::max((rect.w - rect.y) * kBadgeMinAspect - (rect.z - rect.x), 0.f) * 0.5f;
        rect.x -= grow;
        rect.z += grow;
    }

    float opacity = 1.f;
    const float fade = std::max(label.fadeLength, 1e-3f);
    if (label.hideNearerThan > 0.f) opacity *= std::clamp((clip.w - label.hideNearerThan) / fade, 0.f, 1.f);
    if (label.hideFartherThan > 0.f) opacity *= std::clamp((label.hideFartherThan - clip.w) / fade, 0.f, 1.f);
    onScreen_.push_back({&label, origin, cap, rect, opacity});
}

namespace {

// How far apart two rectangles are (pixels; negative when they overlap).
float Gap(const glm::vec4& a, const glm::vec4& b) {
    return std::max(std::max(a.x - b.z, b.x - a.z), std::max(a.y - b.w, b.y - a.w));
}

bool Overlap(const glm::vec4& a, const glm::vec4& b) {
    return Gap(a, b) < 0.f;
}

}  // namespace

void DrawListBuilder::layoutOverlay(DrawList& out) {
    const std::vector<glm::vec4>& interface = registry_.interfaceRects;
    const float h = static_cast<float>(out.height);
    // Badges move clear of the interface: away from the first element they meet (down from one
    // above their centre, up from one below it) and on in that direction past every element in
    // the way; a badge that would leave the screen that way is not drawn.
    for (OnScreen& b : onScreen_) {
        if (!b.label->badge) continue;
        float direction = 0.f;
        for (size_t tries = 0; tries <= interface.size(); ++tries) {
            const glm::vec4* hit = nullptr;
            for (const glm::vec4& ui : interface)
                if (Overlap(b.rect, ui)) {
                    hit = &ui;
                    break;
                }
            if (hit == nullptr) break;
            if (direction == 0.f)
                direction = (hit->y + hit->w) * 0.5f > (b.rect.y + b.rect.w) * 0.5f ? -1.f : 1.f;
            const float shift =
                direction < 0.f ? hit->y - kClearance - b.rect.w : hit->w + kClearance - b.rect.y;
            b.rect.y += shift;
            b.rect.w += shift;
            b.origin.y += shift;
        }
        const bool clear = std::none_of(interface.begin(), interface.end(),
                                        [&](const glm::vec4& ui) { return Overlap(b.rect, ui); });
        if (!clear || b.rect.w < 0.f || b.rect.y > h) b.opacity = 0.f;
    }
    // Other labels give way to badges and the interface, fading out over a margin as they near
    // one, so a label touching a badge or the interface is not drawn at all.
    for (OnScreen& l : onScreen_) {
        if (l.label->badge) continue;
        const float margin = std::max(l.cap * kGiveWayMargin, 1.f);
        auto giveWay = [&](const glm::vec4& other) {
            l.opacity *= std::clamp(Gap(l.rect, other) / margin, 0.f, 1.f);
        };
        for (const OnScreen& b : onScreen_)
            if (b.label->badge) giveWay(b.rect);
        for (const glm::vec4& ui : interface) giveWay(ui);
    }
    emitOverlay(false, out);
    out.backingsFirst = static_cast<uint32_t>(out.overlay.size());
    for (const OnScreen& b : onScreen_) {
        if (!b.label->badge || b.opacity <= 0.f) continue;
        glm::vec4 color = b.label->backingColor.rgba();
        color.a *= b.opacity;
        const float height = b.rect.w - b.rect.y;
        out.overlay.push_back({glm::vec3(b.rect.x, b.rect.y, 0.f),
                               {1, 0, 0},
                               {0, 1, 0},
                               {0.f, 0.f, b.rect.z - b.rect.x, height},
                               color,
                               height * 0.45f});
    }
    out.badgeGlyphsFirst = static_cast<uint32_t>(out.overlay.size());
    emitOverlay(true, out);
    for (const OnScreen& l : onScreen_)
        out.labelsOnScreen.push_back({l.label, l.rect, l.opacity, l.label->badge});
    onScreen_.clear();
}

void DrawListBuilder::emitOverlay(bool badges, DrawList& out) {
    for (const OnScreen& l : onScreen_) {
        if (l.label->badge != badges || l.opacity <= 0.f) continue;
        glm::vec4 color = l.label->color.rgba();
        color.a *= l.opacity;
        const glm::vec3 origin(l.origin, 0.f), right(l.cap, 0.f, 0.f), up(0.f, l.cap, 0.f);
        for (const GlyphRect& g : l.label->glyphs())
            out.overlay.push_back({origin, right, up, g.rect, color, 0.f, g.uv});
    }
}

}  // namespace engine
