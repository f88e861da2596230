#pragma once
// PlayerLooks: how the player wants the game to look and move, kept in the preference store.
//
//   ColorBlind     figure cells in colours told apart under the common colour-vision
//                  deficiencies (the configuration's colour-blind cell pictures)
//   HighContrast   the board with light, rimmed empty cells on a darker plate
//   ReducedMotion  shorter, calmer animations: no shaking, no bursts, fades in place of flights
//
// Each is off until the player turns it on, except ReducedMotion, which until the player chooses
// follows the device's wish (engine::Application::PrefersReducedMotion: the browser's
// prefers-reduced-motion; off on the desktop). The views read the choice when they are built; a
// change raises Changed (main thread, synchronous, only for a real change).
#include <string_view>

#include "engine/base/Event.h"

namespace tavik {

class PlayerLooks {
public:
    enum class Option { ColorBlind, HighContrast, ReducedMotion };

    static constexpr std::string_view ColorBlindKey = "LooksColorBlind";
    static constexpr std::string_view HighContrastKey = "LooksHighContrast";
    static constexpr std::string_view ReducedMotionKey = "LooksReducedMotion";

    static bool IsOn(Option option);
    static void Set(Option option, bool on);
    static engine::Event<Option>& Changed();

    static bool ColorBlind() { return IsOn(Option::ColorBlind); }
    static bool HighContrast() { return IsOn(Option::HighContrast); }
    static bool ReducedMotion() { return IsOn(Option::ReducedMotion); }
};

}  // namespace tavik
