#pragma once
// ClearBurst: a short burst of particles from cleared board cells. Each point sends a few small
// glowing dots outwards that shrink and fade over Seconds, then destroy themselves; a stronger
// burst (a higher combo) sends more, brighter and farther. The directions are fixed per point
// (no random numbers: the round's shared random source stays untouched).
#include <vector>

#include "engine/base/Math.h"

namespace engine {
class RectTransform;
}

namespace tavik::mirrun {

struct ClearBurst {
    static constexpr float Seconds = 0.55f;
    static constexpr int MaxParticles = 96;  // per burst, whatever the number of cells
    static constexpr const char* Picture = "pictures/particle.png";

    // Particles per point for a strength (1 = a clear without combo).
    static int ParticlesPerPoint(int strength);
    // Creates the particles under `parent` at these world positions; returns how many.
    static int Spawn(engine::RectTransform* parent, const std::vector<engine::Vec2>& worldPoints,
                     int strength);
};

}  // namespace tavik::mirrun
