/*
 * Stores a bool through the preference store's integer calls; writer and reader must keep the same
 * two numbers.
 */
#include "core/persistence/PreferenceExtensions.h"

#include "engine/storage/Preferences.h"

namespace tavik {

bool PreferenceExtensions::GetBool(std::string_view key, bool defaultValue) {
    return engine::Preferences::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PreferenceExtensions::SetBool(std::string_view key, bool value) {
    engine::Preferences::SetInt(key, value ? 1 : 0);
}

}  // namespace tavik
