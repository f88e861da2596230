/*
 * Draws 64-bit values from four words of state and shapes them into integers, floats and indexes.
 * Each draw changes the state, so a seed repeats its results only if the same calls follow in the
 * same order. A bounded draw may consume more than one value.
 */
#include "engine/base/Random.h"

#include <random>

namespace engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

Random& Random::Shared() {
    static Random shared;
    return shared;
}

void Random::SeedSharedFromSystem() {
    std::random_device device;
    uint64_t seed = (uint64_t(device()) << 32) ^ device();
    Shared().Seed(seed);
}

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    // The four inputs differ and the mixing is one-to-one, so at most one word can be zero; an
    // all-zero state would yield zeros forever.
    for (uint64_t& s : _s) s = SplitMix(x);
}

uint64_t Random::NextU64() {
    const uint64_t result = Rotl(_s[1] * 5, 7) * 9;
    const uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 45);
    return result;
}

namespace {
// A 128-bit product, a compiler extension of GCC and Clang.
__extension__ typedef unsigned __int128 Wide;
}  // namespace

uint64_t Random::Bounded(uint64_t bound) {
    // Lemire's multiply-and-reject: unbiased without a division on the common path.
    Wide m = Wide(NextU64()) * bound;
    uint64_t low = uint64_t(m);
    if (low < bound) {
        // This is 2^64 mod bound, the number of low halves to reject. For bound 3 it is 1, so just
        // low == 0 draws again.
        const uint64_t threshold = (0 - bound) % bound;
        while (low < threshold) {
            m = Wide(NextU64()) * bound;
            low = uint64_t(m);
        }
    }
    return uint64_t(m >> 64);
}

int32_t Random::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    // Subtracted in 64 bits because the full int32 range spans 4294967295, which int32 cannot
    // hold.
    const uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    return int32_t(int64_t(min) + int64_t(Bounded(span)));
}

float Random::Range(float min, float max) {
    const float t = float(NextU64() >> 40) / float((1u << 24) - 1);  // 24 bits, 0..1 inclusive
    return min + (max - min) * t;
}

// Keeps the top 53 bits, a double's precision, so the largest result is 1 - 2^-53.
double Random::Value() { return double(NextU64() >> 11) * 0x1.0p-53; }

size_t Random::Index(size_t count) { return count == 0 ? 0 : size_t(Bounded(count)); }

}  // namespace engine
