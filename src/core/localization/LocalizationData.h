#pragma once
// The language tables of the user interface.
//
//   LocalizationTextData   one translation: Key -> Value (the Value may hold "{0}")
//   LocalizationData       one language: its names, its font, its texts and the key map built
//                          from them by Init
//   LocalizationsConfig    every language in menu order, the default language and the authoring
//                          spreadsheet's resource path
//
// The shipped form is a set of JSON text resources below "localization/" (see
// LocalizationsConfig::Load); the spreadsheet "localization/Localization.csv" is their authoring
// source and is turned into them by the command mirrun-localize. The running game never reads the
// spreadsheet.
//
// Records are plain data; a config is shared by the service and whoever lists the languages (the
// language menu), so languages are held by shared pointers that stay valid while the config lives.
// Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/localization/SystemLanguage.h"

namespace tavik {

struct LocalizationTextData {
    std::string Key;
    std::string Value;
};

class LocalizationData {
public:
    // The font names the text elements of this language are drawn with: "" for the interface's
    // own faces (Latin, Greek, Cyrillic), "cjk" for the face with Chinese, Japanese and Korean
    // glyphs. A bold label of a language with a font F is drawn with "F-bold".
    static constexpr std::string_view CjkFont = "cjk";

    std::string Name;  // language name for lists and logs ("German")
    SystemLanguage Id = SystemLanguage::Unknown;
    std::string LocalizedTitle;  // the language's own name ("Deutsch")
    std::string Font;            // see above
    std::vector<LocalizationTextData> Texts;
    bool IsAvailable = true;

    // Builds the key map from Texts in order (a later duplicate key wins). Calling it again
    // re-applies the same entries.
    void Init();
    // The translation of `id`; when the map has none, logs "Not find localized for '{0} = {1}'"
    // (language name, key) and returns `id` itself.
    std::string GetLocalizedText(std::string_view id) const;
    // The translation of `id` or nullopt, without a log line.
    std::optional<std::string> Find(std::string_view id) const;
    bool IsInit() const { return _isInit; }

private:
    std::map<std::string, std::string, std::less<>> _map;
    bool _isInit = false;
};

class LocalizationsConfig {
public:
    // The shipped configuration's resource path.
    static constexpr std::string_view DefaultPath = "localization/LocalizationsConfig.json";

    std::string CsvFile;  // resource path of the authoring spreadsheet; not read at run time
    SystemLanguage DefaultLanguageId = SystemLanguage::English;
    std::vector<std::shared_ptr<LocalizationData>> Languages;  // menu order

    // Authoring operations.
    void Clear() { Languages.clear(); }
    void Add(std::shared_ptr<LocalizationData> data) {
        if (data) Languages.push_back(std::move(data));
    }
    // Logs "All languages in LocalizationsData:\n" and one line "Name = LocalizedTitle" per language.
    void Print() const;

    // Reads the configuration at `path` and the language files it lists:
    //   { "CsvFile": "localization/Localization.csv", "DefaultLanguageId": "English",
    //     "Languages": ["localization/English.json", ...] }
    // and per language
    //   { "Name": "German", "Id": "German", "LocalizedTitle": "Deutsch", "Font": "",
    //     "IsAvailable": true, "Texts": [ { "Key": "...", "Value": "..." }, ... ] }
    // A configuration that is missing or malformed gives nullopt (logged). A language file that is
    // missing or malformed, or names no system language, is left out with a log line; a text entry
    // without a text key or value is skipped with a log line. Nothing throws.
    static std::optional<LocalizationsConfig> Load(std::string_view path = DefaultPath);
    // One language file's text (the form above), or nullptr (logged) when it is not one.
    static std::shared_ptr<LocalizationData> ParseLanguage(std::string_view json,
                                                           std::string_view sourceName);
};

}  // namespace tavik
