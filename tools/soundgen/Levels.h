#pragma once
// The level checks run on every generated sound.
#include <cstdint>
#include <string>
#include <vector>

namespace tavik::soundgen {

struct Levels {
    float peak = 0.f;  // largest absolute sample, 0..1
    float rms = 0.f;
    float dc = 0.f;   // mean sample value
    int clipped = 0;  // samples at or beyond full scale
};
Levels Measure(const std::vector<float>& samples);

// Scales so that the peak sits at `peakDb` dBFS (for example -3).
void Normalise(std::vector<float>& samples, float peakDb);

}  // namespace tavik::soundgen
