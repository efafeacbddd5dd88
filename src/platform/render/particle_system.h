#pragma once
// ParticleSystem: a burst emitter simulated on the CPU in game time (it pauses with the time
// scale). Each burst emits `burstCount` particles at once from the emitter's shape; particles fly
// in world space under gravity, spin, shrink to nothing over their lifetime and die. A looping
// system bursts again every `duration` seconds while it plays. Particles live in a pool of
// `maxParticles` made at the first emission; bursts beyond it are cut short, so a frame
// never allocates. Particles are drawn as small lit cubes, instanced like meshes.
//
// Randomness comes from the emitter's own generator (seeded by `randomSeed`), so effects never
// shift the game's random sequence and a run repeats exactly.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/data/asset.h"
#include "platform/data/declare.h"
#include "platform/render/material.h"

namespace engine {

DECLARED_ENUM(ParticleShape,
              Sphere,  // from within `shapeRadius` of the emitter, flying outward in every direction
              Cone,    // from a disc of `shapeRadius`, flying along the emitter's forward within `coneAngle`
);

// What happens to the emitter's object once a played system has ended (its duration passed, or
// Stop()) and its last particle has died. Destroy suits one-shot effects made per event.
DECLARED_ENUM(ParticleStopAction, None, Disable, Destroy);

struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    glm::vec3 spinAxis;
    float spinAngle;  // degrees
    float spinSpeed;  // degrees per second
    float age;        // seconds
    float lifetime;   // seconds
    float size;       // world units at birth
    Color color;
};

class ParticleSystem final : public Component {
public:
    static void Declare(TypeBuilder<ParticleSystem>& type);

    bool looping = false;
    bool playOnAwake = true;  // Play() whenever the component is enabled
    float duration = 1.f;     // seconds between bursts when looping (and the play time)
    int burstCount = 30;
    int maxParticles = 256;     // pool size, fixed at the first emission
    float startLifetime = 1.f;  // seconds
    float startSpeed = 5.f;     // world units per second
    float startSize = 0.15f;    // world units
    Color startColor = Color::White();
    std::vector<Color> colors;    // when not empty, each particle takes one of these at random
    float gravityModifier = 1.f;  // times 9.81 units/s^2 downward
    ParticleShape shape = ParticleShape::Sphere;
    float shapeRadius = 0.1f;  // world units
    float coneAngle = 25.f;    // degrees from the forward axis
    float maxSpin = 360.f;     // degrees per second, each particle spins up to this
    ParticleStopAction stopAction = ParticleStopAction::None;
    int randomSeed = 1;
    AssetRef<Material> material;  // empty: the engine's default lit material

    // Starts (or restarts) playing. The first burst comes at the next simulation step, from
    // where the emitter stands then (so an effect created and then moved bursts where it was
    // put), and, when looping, every `duration` seconds after it.
    void Play();
    // Stops emitting; living particles fly on until they die.
    void Stop();
    // Removes every living particle.
    void Clear();
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Advances the system by `deltaTime` seconds: ages, moves and kills particles, bursts when
    // due. The renderer calls it once a frame with the frame's game time.
    void Simulate(float deltaTime);

    // True from Play() until Stop(), or for a non-looping system until its duration has passed
    // and its last particle has died.
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    // Back to a new emitter's state (no particles, not playing, its generator unseeded, so that
    // it seeds from its new id), with the pool made for `maxParticles`.
    bool ResetForReuse() override;
    ParticleSystem();
    ~ParticleSystem() override;

private:
    template <class>
    friend class ComponentList;

    void emitOne(const glm::vec3& origin, const glm::mat3& axes);
    float random01();
    void ensurePool();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool burstDue_ = false;     // Play() was called; the first burst comes at the next step
    float playTime_ = 0.f;      // seconds since the last burst
    bool awaitingEnd_ = false;  // played, and the stop action has not run yet
    bool seeded_ = false;
    uint64_t rng_ = 0;
    int listSlot_ = -1;
};

}  // namespace engine
