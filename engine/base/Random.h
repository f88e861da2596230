#pragma once
// The shared uniform random source. Every random choice of the game draws from Random::Shared(),
// seeded from the operating system at start-up unless a seed is given (--seed, tests).
// The generator is our own (xoshiro256**) so that one seed gives the same game on every platform
// and standard library.
#include <cstddef>
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0x6d697272756eULL) { Seed(seed); }

    static Random& Shared();
    // Reseeds the shared source from the operating system.
    static void SeedSharedFromSystem();

    void Seed(uint64_t seed);
    uint64_t NextU64();
    // Uniform integer in [min, max): includes min, excludes max. Returns min when max <= min.
    int32_t Range(int32_t min, int32_t max);
    // Uniform float in [min, max].
    float Range(float min, float max);
    // Uniform double in [0, 1).
    double Value();
    // Uniform index into a list of `count` elements; 0 for an empty list.
    size_t Index(size_t count);

private:
    uint64_t Bounded(uint64_t bound);  // uniform in [0, bound), bound > 0
    uint64_t _s[4];
};

}  // namespace engine
