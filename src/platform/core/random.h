#pragma once
// The engine's random source: one generator per thread (the world running on it), time-seeded at start-up
// unless a seed is given (`--seed`), so a seeded run with fixed frame times repeats exactly. The mapping from
// generator bits to ranges is our own, so results do not depend on the standard library.

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    static void InitFromTime();
    static uint64_t seed() { return seed_; }
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when both are equal.
    // Reversed bounds are swapped: Range(10, 0) draws from [0, 10) exactly as Range(0, 10) does.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max] (both ends reachable; reversed bounds give the same range).
    static float Range(float min, float max);
    // Uniform float in [0, 1].
    static float value();
    static uint64_t nextBits();

private:
    static constinit thread_local uint64_t state_;
    static constinit thread_local uint64_t seed_;
};

}  // namespace engine
