/*
 * Reads the shipped configuration and its language files into records, and answers text lookups
 * from a key map held by each record. Load reads the configuration, passes each listed file
 * through ParseLanguage and adds the results in list order. Loading fills only the Texts list;
 * Init must run on a language before Find or GetLocalizedText can see those texts. Errors are
 * logged where they are found, and a bad language or text entry costs only itself.
 */
#include "core/localization/LocalizationData.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/storage/TextResources.h"

namespace tavik {

using nlohmann::ordered_json;

// Entries are added or overwritten, never removed: with "ok" listed as "OK" and then as "Okay",
// lookups give "Okay", and a key later taken out of Texts stays in the map.
void LocalizationData::Init() {
    for (const LocalizationTextData& t : Texts) _map.insert_or_assign(t.Key, t.Value);
    _isInit = true;
}

std::optional<std::string> LocalizationData::Find(std::string_view id) const {
    // The map's transparent comparison accepts the string view directly, so no temporary key
    // string is built.
    auto it = _map.find(id);
    if (it == _map.end()) return std::nullopt;
    return it->second;
}

std::string LocalizationData::GetLocalizedText(std::string_view id) const {
    // An empty translation still counts as found and is returned as it is; only an absent key
    // reaches the log line and the fallback below.
    if (std::optional<std::string> text = Find(id)) return std::move(*text);
    engine::Log::Error(engine::Format("Not find localized for '{0} = {1}'", Name, id));
    return std::string(id);
}

void LocalizationsConfig::Print() const {
    std::string text = "All languages in LocalizationsData:\n";
    for (const auto& language : Languages) {
        if (!language) continue;
        text += language->Name + " = " + language->LocalizedTitle + "\n";
    }
    engine::Log::Info(text);
}

namespace {

// A missing member and one of another type both read as an empty string, so callers need a single
// check for either case.
std::string StringMember(const ordered_json& j, const char* name) {
    auto it = j.find(name);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::shared_ptr<LocalizationData> LocalizationsConfig::ParseLanguage(std::string_view json,
                                                                     std::string_view sourceName) {
    // With exceptions off, broken JSON gives a discarded value, which is not an object, so syntax
    // errors and a wrong top-level type take the same exit.
    ordered_json doc = ordered_json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) {
        engine::Log::Error(
            engine::Format("LocalizationsConfig.Load: {0} is not a language object", sourceName));
        return nullptr;
    }
    auto data = std::make_shared<LocalizationData>();
    data->Name = StringMember(doc, "Name");
    std::optional<SystemLanguage> id = ParseSystemLanguage(StringMember(doc, "Id"));
    if (!id) {
        engine::Log::Error(engine::Format("LocalizationsConfig.Load: {0} names no system language: '{1}'",
                                          sourceName, StringMember(doc, "Id")));
        return nullptr;
    }
    data->Id = *id;
    if (data->Name.empty()) data->Name = std::string(SystemLanguageName(*id));
    data->LocalizedTitle = StringMember(doc, "LocalizedTitle");
    data->Font = StringMember(doc, "Font");
    // A missing or non-boolean value leaves the record's default, available, in force.
    if (auto it = doc.find("IsAvailable"); it != doc.end() && it->is_boolean())
        data->IsAvailable = it->get<bool>();
    auto texts = doc.find("Texts");
    if (texts == doc.end() || !texts->is_array()) {
        engine::Log::Error(engine::Format("LocalizationsConfig.Load: {0} has no Texts list", sourceName));
        // Without a Texts list the language is still returned, so it stays in the menu list with
        // no translations.
        return data;
    }
    data->Texts.reserve(texts->size());
    for (size_t i = 0; i < texts->size(); ++i) {
        const ordered_json& t = (*texts)[i];
        // For an entry that is no object, the end iterator is only a filler; the condition below
        // tests the type first and so never dereferences it.
        auto key = t.is_object() ? t.find("Key") : t.end();
        auto value = t.is_object() ? t.find("Value") : t.end();
        if (!t.is_object() || key == t.end() || !key->is_string() || value == t.end() ||
            !value->is_string()) {
            engine::Log::Error(engine::Format(
                "LocalizationsConfig.Load: {0}: text {1} is not a Key and a Value", sourceName, i));
            continue;
        }
        // Duplicate keys are kept here in file order, which is what lets Init give the last one
        // precedence.
        data->Texts.push_back({key->get<std::string>(), value->get<std::string>()});
    }
    return data;
}

std::optional<LocalizationsConfig> LocalizationsConfig::Load(std::string_view path) {
    std::optional<std::string> text = engine::TextResources::Load(path);
    if (!text) {
        engine::Log::Error(engine::Format("LocalizationsConfig.Load: cannot read {0}", path));
        return std::nullopt;
    }
    ordered_json doc = ordered_json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) {
        engine::Log::Error(engine::Format("LocalizationsConfig.Load: {0} is not a JSON object", path));
        return std::nullopt;
    }
    LocalizationsConfig config;
    config.CsvFile = StringMember(doc, "CsvFile");
    // An absent default keeps the member's initial English silently; an unknown name keeps it too,
    // but is logged.
    if (std::string def = StringMember(doc, "DefaultLanguageId"); !def.empty()) {
        if (std::optional<SystemLanguage> id = ParseSystemLanguage(def))
            config.DefaultLanguageId = *id;
        else
            engine::Log::Error(engine::Format(
                "LocalizationsConfig.Load: unknown default language '{0}', English is used", def));
    }
    auto languages = doc.find("Languages");
    if (languages == doc.end() || !languages->is_array()) {
        engine::Log::Error(engine::Format("LocalizationsConfig.Load: {0} has no Languages list", path));
        // Unlike an unreadable or malformed configuration, a missing list gives a valid config
        // with no languages, so callers must cope with an empty list.
        return config;
    }
    for (const ordered_json& entry : *languages) {
        if (!entry.is_string()) {
            engine::Log::Error(
                engine::Format("LocalizationsConfig.Load: {0}: a language entry is not a path", path));
            continue;
        }
        const std::string file = entry.get<std::string>();
        std::optional<std::string> languageText = engine::TextResources::Load(file);
        if (!languageText) continue;  // TextResources logged it
        // A rejected file is skipped and the later ones move up, so positions in Languages can
        // differ from positions in the JSON list.
        if (auto data = ParseLanguage(*languageText, file)) config.Add(std::move(data));
    }
    return config;
}

}  // namespace tavik
