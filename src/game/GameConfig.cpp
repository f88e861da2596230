/*
 * Looks a difficulty up by number, with a random fallback.
 */
#include "game/GameConfig.h"

#include "engine/base/Random.h"

namespace tavik {

std::optional<DifficultConfig> DifficultsConfig::GetDifficult(int32_t number) const {
    for (const auto& d : Difficults)
        if (d.Number == number) return d;
    // Must precede the random pick: an empty list has no index to draw.
    if (Difficults.empty()) return std::nullopt;
    return Difficults[static_cast<size_t>(
        engine::Random::Shared().Range(0, static_cast<int32_t>(Difficults.size())))];
}

}  // namespace tavik
