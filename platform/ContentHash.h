#pragma once

// FNV-1a over the bytes of what a draw command draws: the keys the frame-damage trackers compare
// from one frame to the next. Only equal inputs within one run must give equal keys; nothing
// stores or sends them.

#include <cstddef>
#include <cstdint>

namespace engine::platform {

struct ContentHash {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    template <typename T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
    // The hash with a final mix, so that nearby inputs spread (for keys that are sorted).
    uint64_t Mixed() const {
        uint64_t x = h;
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdull;
        x ^= x >> 33;
        return x;
    }
};

}  // namespace engine::platform
