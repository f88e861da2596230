/*
 * Picks the line-clear sound for a drop and plays ids through the sound service, which is looked
 * up again on each call.
 */
#include "mirrun/views/RoundSounds.h"

#include <algorithm>

#include "core/services/InjectService.h"
#include "core/sound/SoundsAndVibroService.h"

namespace tavik::mirrun::RoundSounds {

int LineClearLevel(size_t lines, int combo) {
    // Capped before the cast, so a huge count cannot overflow int. Five lines at combo 2 give
    // max(3, 2) = 3.
    const int byLines = static_cast<int>(std::min<size_t>(lines, 3));
    return std::clamp(std::max(byLines, combo), 1, 3);
}

std::string_view LineClearId(int level) {
    switch (std::clamp(level, 1, 3)) {
    case 1: return "line_clear_1";
    case 2: return "line_clear_2";
    default: return "line_clear_3";
    }
}

void Play(std::string_view id, VibrationType vibration) {
    SoundsAndVibroService* service = InjectService::Get<SoundsAndVibroService>();
    if (!service) return;
    if (!id.empty()) service->PlaySound(id, AudioGroup::Game);
    if (vibration != VibrationType::None) service->Vibration(vibration);
}

}  // namespace tavik::mirrun::RoundSounds
