#include "platform/core/random.h"

#include <chrono>
#include <utility>

namespace engine {

constinit thread_local uint64_t Random::state_ = 0x9E3779B97F4A7C15ull;
constinit thread_local uint64_t Random::seed_ = 0;

void Random::InitState(uint64_t seed) {
    seed_ = seed;
    state_ = seed;
}

void Random::InitFromTime() {
    InitState(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

uint64_t Random::nextBits() {
    // splitmix64: small, fast and well distributed for game use.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive == minInclusive) return minInclusive;
    if (maxExclusive < minInclusive) std::swap(minInclusive, maxExclusive);
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t bits;
    do bits = nextBits();
    while (bits >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(bits % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps so that both 0 and 1 are reachable.
    return static_cast<float>(nextBits() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

}  // namespace engine
