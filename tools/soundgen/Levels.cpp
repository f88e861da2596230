/*
 * Measures the level of a sound in one pass, and scales a sound by the peak that pass finds.
 */
#include "Levels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tavik::soundgen {

Levels Measure(const std::vector<float>& s) {
    Levels l;
    if (s.empty()) return l;
    // Doubles keep small samples from being lost in a long sum.
    double sum = 0.0, sq = 0.0;
    for (float v : s) {
        l.peak = std::max(l.peak, std::fabs(v));
        sum += v;
        sq += static_cast<double>(v) * v;
        if (std::fabs(v) >= 32767.f / 32768.f) ++l.clipped;
    }
    l.dc = static_cast<float>(sum / s.size());
    l.rms = static_cast<float>(std::sqrt(sq / s.size()));
    return l;
}

void Normalise(std::vector<float>& s, float peakDb) {
    const float peak = Measure(s).peak;
    // Silence has no peak to divide by and stays unchanged.
    if (peak <= 0.f) return;
    const float gain = std::pow(10.f, peakDb / 20.f) / peak;
    for (float& v : s) v *= gain;
}

}  // namespace tavik::soundgen
