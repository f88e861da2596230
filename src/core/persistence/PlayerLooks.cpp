/*
 * Maps each option to a preference key and a default, and announces real changes through one
 * shared event.
 */
#include "core/persistence/PlayerLooks.h"

#include "core/persistence/PreferenceExtensions.h"
#include "engine/core/Application.h"
#include "engine/storage/Preferences.h"

namespace tavik {

namespace {

std::string_view KeyOf(PlayerLooks::Option option) {
    switch (option) {
    case PlayerLooks::Option::ColorBlind: return PlayerLooks::ColorBlindKey;
    case PlayerLooks::Option::HighContrast: return PlayerLooks::HighContrastKey;
    case PlayerLooks::Option::ReducedMotion: return PlayerLooks::ReducedMotionKey;
    }
    // Reached only by a value outside the enumeration.
    return PlayerLooks::ColorBlindKey;
}

bool DefaultOf(PlayerLooks::Option option) {
    return option == PlayerLooks::Option::ReducedMotion && engine::Application::PrefersReducedMotion();
}

}  // namespace

bool PlayerLooks::IsOn(Option option) {
    return PreferenceExtensions::GetBool(KeyOf(option), DefaultOf(option));
}

void PlayerLooks::Set(Option option, bool on) {
    // Read before storing, since afterwards IsOn would give the new value. If the device already
    // prefers reduced motion, a first Set to true stores it but raises nothing.
    const bool was = IsOn(option);
    // Stored even when unchanged: a choice made once no longer follows the device.
    PreferenceExtensions::SetBool(KeyOf(option), on);
    if (was != on) Changed().Invoke(option);
}

engine::Event<PlayerLooks::Option>& PlayerLooks::Changed() {
    // Created on the first call, so subscribers need no particular start-up order.
    static engine::Event<Option> changed;
    return changed;
}

}  // namespace tavik
