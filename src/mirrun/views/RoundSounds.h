#pragma once
// The round's sound ids and one call that plays them. Sounds go through the game group of the
// bound SoundsAndVibroService; without a bound service (tests, tools) nothing plays and nothing
// is logged.
//
// When the round display plays what (one sound per event, never one per cell):
//   a figure is picked up          "figure_pick"
//   a figure is placed             "figure_place" + light vibration
//   a drop completes lines         "line_clear_1" / "_2" / "_3" by LineClearLevel
//   a refused drop flies back      "error" (no vibration)
//   a target mark starts to fly    "target_collect"
#include <cstddef>
#include <string_view>

#include "core/sound/VibrationType.h"

namespace tavik::mirrun::RoundSounds {

inline constexpr std::string_view FigurePick = "figure_pick";
inline constexpr std::string_view FigurePlace = "figure_place";
inline constexpr std::string_view Refused = "error";
inline constexpr std::string_view TargetCollect = "target_collect";
inline constexpr std::string_view MusicLoop = "music_loop";

// 1..3: the number of lines one drop completed, raised to the combo of the endless round (the
// drops in a row that completed lines, this one included) when that is larger; 0 lines gives 1.
int LineClearLevel(size_t lines, int combo);
// "line_clear_1", "line_clear_2" or "line_clear_3" for a level (clamped to 1..3).
std::string_view LineClearId(int level);

// Plays `id` (may be empty) and then `vibration` through the bound service, if there is one.
void Play(std::string_view id, VibrationType vibration = VibrationType::None);

}  // namespace tavik::mirrun::RoundSounds
