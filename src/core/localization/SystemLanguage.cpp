/*
 * Translates SystemLanguage values to their names and back through a single table, in which an
 * entry's position is its enum value.
 */
#include "core/localization/SystemLanguage.h"

#include <array>

namespace tavik {
namespace {

// Keep this in enum order: the assertion below compares the count only, so two swapped names would
// still compile.
constexpr std::array<std::string_view, 44> kNames{
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Hindi",
    "Unknown",
};
static_assert(kNames.size() == static_cast<size_t>(SystemLanguage::Unknown) + 1);

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    auto index = static_cast<size_t>(language);
    // A negative value becomes a huge index when cast, so -1 ends at the last name just as a too
    // large value does.
    return index < kNames.size() ? kNames[index] : kNames.back();
}

std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name) {
    // "Unknown" is a listed name, so it gives the value Unknown and not nullopt.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

}  // namespace tavik
