#pragma once
// The authoring spreadsheet of the language tables and its conversion into the shipped language
// files (the command mirrun-localize runs this; the game never reads the spreadsheet).
//
// Form: comma-separated UTF-8 text (a byte-order mark is allowed), fields quoted with '"' when they
// hold a comma, a quote (doubled) or a line break. The first row is the header: "key" and then one
// column per language, named by its system-language name ("English", "German", ...), in menu
// order. Every other row is a text key and its translations. Three rows describe the languages
// instead of a text:
//   @LocalizedTitle   the language's own name ("Deutsch")
//   @Font             the font its texts are drawn with ("" or "cjk", see LocalizationData)
//   @IsAvailable      "true" or "false" (empty reads true)
// Empty rows and rows whose key starts with "#" are comments.
//
// Conversion problems (an unknown language column, a duplicated key or language, a row with the
// wrong number of fields, an empty translation, a missing "{0}") are reported as lines in
// `problems`; the conversion still produces what it can, and the tool refuses to write when any
// problem was reported.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/localization/LocalizationData.h"

namespace tavik {

class LocalizationCsv {
public:
    using Table = std::vector<std::vector<std::string>>;

    // The rows of a comma-separated text; nullopt (with a reason in `error`) for an unclosed quote.
    static std::optional<Table> Parse(std::string_view text, std::string* error = nullptr);

    // The languages of a parsed spreadsheet, with `csvPath` as the config's CsvFile and the first
    // language column as the default language.
    static LocalizationsConfig ToConfig(const Table& table, std::string_view csvPath,
                                        std::vector<std::string>& problems);

    // The resource path of a language's file below `folder` ("localization/German.json").
    static std::string LanguagePath(std::string_view folder, const LocalizationData& data);
    // The shipped JSON texts (see LocalizationsConfig::Load), pretty-printed, ending in a line feed.
    static std::string LanguageJson(const LocalizationData& data);
    static std::string ConfigJson(const LocalizationsConfig& config, std::string_view folder);

    // Whether every "{n}" placeholder of `source` occurs in `translation` as often.
    static bool SamePlaceholders(std::string_view source, std::string_view translation);
};

}  // namespace tavik
