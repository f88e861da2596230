#pragma once
// The platform's system-language enumeration. The value names are what the preference store holds
// ("CurrentLanguage") and what engine::Application::SystemLanguage() reports for the device, so
// they are spelled exactly as listed and must not change.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tavik {

enum class SystemLanguage : int32_t {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown,
};

// The value name ("German"); "Unknown" for a value outside the enumeration.
std::string_view SystemLanguageName(SystemLanguage language);
// The value of an exact value name (case-sensitive), or nullopt for any other text.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name);

}  // namespace tavik
