#pragma once
// Building blocks for the sound generator: oscillators, envelopes, filters, a small reverb and a
// deterministic noise source (so every run writes the same files). Times are in seconds.
#include <cmath>
#include <cstdint>
#include <vector>

namespace tavik::soundgen {

constexpr float kTau = 6.28318531f;

inline float NoteHz(float midi) { return 440.f * std::pow(2.f, (midi - 69.f) / 12.f); }

// A small linear congruential generator; uniform in [-1, 1).
class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed) {}
    float Next() {
        _state = _state * 1664525u + 1013904223u;
        return static_cast<float>(_state >> 8) / 8388608.f - 1.f;
    }
    float Uniform01() { return 0.5f * (Next() + 1.f); }

private:
    uint32_t _state;
};

// Attack, decay to sustain, release starting at `releaseAt`; 0 before start and after release.
inline float Adsr(float t, float a, float d, float s, float releaseAt, float r) {
    if (t < 0.f) return 0.f;
    float v;
    if (t < a)
        v = t / a;
    else if (t < a + d)
        v = 1.f - (1.f - s) * (t - a) / d;
    else
        v = s;
    if (t >= releaseAt) {
        const float at = Adsr(releaseAt - 1e-6f, a, d, s, 1e9f, r);
        v = at * std::max(0.f, 1.f - (t - releaseAt) / r);
    }
    return v;
}

// A short linear attack followed by an exponential decay with time constant `tau`.
inline float Pluck(float t, float attack, float tau) {
    if (t < 0.f) return 0.f;
    const float rise = t < attack ? t / attack : 1.f;
    return rise * std::exp(-t / tau);
}

// RBJ biquad filters.
class Biquad {
public:
    static Biquad LowPass(float hz, float q, int rate) { return Make(0, hz, q, rate); }
    static Biquad HighPass(float hz, float q, int rate) { return Make(1, hz, q, rate); }
    static Biquad BandPass(float hz, float q, int rate) { return Make(2, hz, q, rate); }
    float Run(float x) {
        const float y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
        _x2 = _x1;
        _x1 = x;
        _y2 = _y1;
        _y1 = y;
        return y;
    }
    void Run(std::vector<float>& s) {
        for (float& v : s) v = Run(v);
    }

private:
    static Biquad Make(int kind, float hz, float q, int rate) {
        const float w = kTau * hz / rate;
        const float cw = std::cos(w), alpha = std::sin(w) / (2.f * q);
        float b0, b1, b2;
        if (kind == 0) {
            b0 = (1.f - cw) / 2.f, b1 = 1.f - cw, b2 = (1.f - cw) / 2.f;
        } else if (kind == 1) {
            b0 = (1.f + cw) / 2.f, b1 = -(1.f + cw), b2 = (1.f + cw) / 2.f;
        } else {
            b0 = alpha, b1 = 0.f, b2 = -alpha;
        }
        const float a0 = 1.f + alpha;
        Biquad f;
        f._b0 = b0 / a0;
        f._b1 = b1 / a0;
        f._b2 = b2 / a0;
        f._a1 = -2.f * cw / a0;
        f._a2 = (1.f - alpha) / a0;
        return f;
    }
    float _b0 = 1.f, _b1 = 0.f, _b2 = 0.f, _a1 = 0.f, _a2 = 0.f;
    float _x1 = 0.f, _x2 = 0.f, _y1 = 0.f, _y2 = 0.f;
};

// Schroeder reverb: four parallel feedback combs into two allpasses. Linear and time-invariant,
// so a loop can wrap its tail onto its start.
class Reverb {
public:
    Reverb(int rate, float roomSeconds, float damping) {
        const float combs[4] = {0.0297f, 0.0371f, 0.0411f, 0.0437f};
        for (int i = 0; i < 4; ++i) {
            _comb[i].assign(static_cast<size_t>(combs[i] * rate), 0.f);
            // Feedback for a decay of 60 dB over roomSeconds.
            _feedback[i] = std::pow(10.f, -3.f * combs[i] / roomSeconds);
        }
        _all[0].assign(static_cast<size_t>(0.005f * rate), 0.f);
        _all[1].assign(static_cast<size_t>(0.0017f * rate), 0.f);
        _damp = damping;
    }
    float Run(float x) {
        float sum = 0.f;
        for (int i = 0; i < 4; ++i) {
            std::vector<float>& d = _comb[i];
            const float out = d[_ci[i]];
            _lp[i] = out * (1.f - _damp) + _lp[i] * _damp;
            d[_ci[i]] = x + _lp[i] * _feedback[i];
            _ci[i] = (_ci[i] + 1) % d.size();
            sum += out;
        }
        float y = sum * 0.25f;
        for (int i = 0; i < 2; ++i) {
            std::vector<float>& d = _all[i];
            const float buf = d[_ai[i]];
            const float v = y + buf * 0.5f;
            d[_ai[i]] = v;
            y = buf - v * 0.5f;
            _ai[i] = (_ai[i] + 1) % d.size();
        }
        return y;
    }
    // Mixes a wet reverb of `s` into it.
    void Apply(std::vector<float>& s, float wet) {
        for (float& v : s) v += wet * Run(v);
    }

private:
    std::vector<float> _comb[4];
    float _feedback[4] = {};
    float _lp[4] = {};
    size_t _ci[4] = {};
    std::vector<float> _all[2];
    size_t _ai[2] = {};
    float _damp = 0.3f;
};

}  // namespace tavik::soundgen
