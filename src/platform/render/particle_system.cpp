#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/data/reflect.h"
#include "platform/render/render_registry.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;  // units / s^2
constexpr float kTwoPi = 6.28318530718f;
constexpr int kMaxPool = 100000;  // a bound on authored pool sizes
constexpr float kMinLoopDuration = 0.01f;

uint64_t SplitMix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

float ParticleSystem::random01() {
    if (!seeded_) {
        // The seed mixes the authored seed with this emitter's creation order, so copies of one
        // template differ from each other but a run repeats exactly.
        rng_ = SplitMix((static_cast<uint64_t>(static_cast<uint32_t>(randomSeed)) << 32) ^ id().generation);
        if (rng_ == 0) rng_ = 1;
        seeded_ = true;
    }
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1u << 24);
}

void ParticleSystem::ensurePool() {
    const size_t capacity = static_cast<size_t>(std::clamp(maxParticles, 0, kMaxPool));
    if (particles_.capacity() >= capacity) return;
    const size_t before = particles_.capacity();
    particles_.reserve(capacity);
    RenderRegistry::of(world()).particleRoom += particles_.capacity() - before;
}

void ParticleSystem::Play() {
    playing_ = true;
    burstDue_ = true;
    awaitingEnd_ = true;
    playTime_ = 0.f;
}

void ParticleSystem::Stop() {
    playing_ = false;
    burstDue_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    ensurePool();
    const Transform& t = transform();
    const glm::vec3 origin = t.position();
    const glm::mat3 axes = glm::mat3_cast(t.rotation());
    for (int i = 0; i < count && particles_.size() < particles_.capacity(); ++i) emitOne(origin, axes);
}

void ParticleSystem::emitOne(const glm::vec3& origin, const glm::mat3& axes) {
    Particle p{};
    glm::vec3 direction;
    glm::vec3 offset;
    if (shape == ParticleShape::Cone) {
        const float spread = glm::radians(std::clamp(coneAngle, 0.f, 180.f)) * random01();
        const float around = kTwoPi * random01();
        direction = axes * glm::vec3(std::sin(spread) * std::cos(around), std::sin(spread) * std::sin(around),
                                     std::cos(spread));
        const float r = shapeRadius * std::sqrt(random01());
        const float a = kTwoPi * random01();
        offset = axes * glm::vec3(r * std::cos(a), r * std::sin(a), 0.f);
    } else {
        const float z = 2.f * random01() - 1.f;
        const float a = kTwoPi * random01();
        const float ring = std::sqrt(std::max(0.f, 1.f - z * z));
        direction = {ring * std::cos(a), ring * std::sin(a), z};
        offset = direction * (shapeRadius * std::cbrt(random01()));
    }
    p.position = origin + offset;
    p.velocity = direction * (startSpeed * (0.6f + 0.4f * random01()));
    const glm::vec3 axis{random01() - 0.5f, random01() - 0.5f, random01() - 0.5f};
    p.spinAxis = glm::dot(axis, axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
    p.spinAngle = 360.f * random01();
    p.spinSpeed = maxSpin * random01();
    p.age = 0.f;
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.size = std::max(startSize, 0.f);
    p.color = colors.empty()
                  ? startColor
                  : colors[std::min(colors.size() - 1, static_cast<size_t>(random01() * colors.size()))];
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime < 0.f || !std::isfinite(deltaTime)) deltaTime = 0.f;
    const float fall = kGravity * gravityModifier * deltaTime;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += deltaTime;
        if (p.age >= p.lifetime) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y -= fall;
        p.position += p.velocity * deltaTime;
        p.spinAngle = std::fmod(p.spinAngle + p.spinSpeed * deltaTime, 360.f);
        ++i;
    }

    if (!playing_) {
        if (awaitingEnd_ && particles_.empty()) {
            awaitingEnd_ = false;
            if (stopAction == ParticleStopAction::Disable) gameObject().SetActive(false);
            if (stopAction == ParticleStopAction::Destroy) Destroy(&gameObject());
        }
        return;
    }
    if (burstDue_) {
        burstDue_ = false;
        Emit(burstCount);
        return;  // the burst's particles start ageing from the next step
    }
    playTime_ += deltaTime;
    if (looping) {
        const float period = std::max(duration, kMinLoopDuration);
        while (playTime_ >= period) {
            playTime_ -= period;
            Emit(burstCount);
        }
        return;
    }
    if (playTime_ >= duration && particles_.empty()) {
        playing_ = false;
        awaitingEnd_ = false;
        if (stopAction == ParticleStopAction::Disable) gameObject().SetActive(false);
        if (stopAction == ParticleStopAction::Destroy) Destroy(&gameObject());
    }
}

void ParticleSystem::OnEnable() {
    RenderRegistry::of(world()).particleSystems.add(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    RenderRegistry::of(world()).particleSystems.remove(this);
    playing_ = false;
    burstDue_ = false;
    awaitingEnd_ = false;
    particles_.clear();
}

bool ParticleSystem::ResetForReuse() {
    if (listSlot_ >= 0) return false;  // still drawn: not disabled
    particles_.clear();
    playing_ = false;
    burstDue_ = false;
    playTime_ = 0.f;
    awaitingEnd_ = false;
    seeded_ = false;
    rng_ = 0;
    ensurePool();
    return true;
}

ParticleSystem::ParticleSystem() {
    if (World* world = World::currentOrNull()) RenderRegistry::of(*world).particleSystems.created();
}

ParticleSystem::~ParticleSystem() {
    if (listSlot_ >= 0) RenderRegistry::of(world()).particleSystems.remove(this);
    if (particles_.capacity() > 0) RenderRegistry::of(world()).particleRoom -= particles_.capacity();
    if (World* world = World::currentOrNull()) RenderRegistry::of(*world).particleSystems.destroyed();
}

void ParticleSystem::Declare(TypeBuilder<ParticleSystem>& type) {
    type.name("ParticleSystem")
        .FIELD(looping)
        .FIELD(playOnAwake)
        .FIELD(duration)
        .FIELD(burstCount)
        .FIELD(maxParticles)
        .FIELD(startLifetime)
        .FIELD(startSpeed)
        .FIELD(startSize)
        .FIELD(startColor)
        .FIELD(colors)
        .FIELD(gravityModifier)
        .FIELD(shape)
        .FIELD(shapeRadius)
        .FIELD(coneAngle)
        .FIELD(maxSpin)
        .FIELD(stopAction)
        .FIELD(randomSeed)
        .FIELD(material)
        .METHOD(Play)
        .METHOD(Stop)
        .METHOD(Clear)
        .METHOD(Emit);
}

}  // namespace engine
