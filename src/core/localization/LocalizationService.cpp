/*
 * Chooses the interface language, serves translated texts for it and remembers the player's
 * choice. Init must receive a config before texts can be translated; it picks the language from
 * the stored choice, the device or the config's default. Later switches go through ChangeLanguage,
 * which stores the result and then notifies listeners. Both paths look the language up with
 * FindAvailable and install it with MakeCurrent, so the current record has its key map built
 * before it is used.
 */
#include "core/localization/LocalizationService.h"

#include "core/services/InjectService.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Preferences.h"

namespace tavik {

// The table is built on the first call and shared afterwards. Each code and each language appears
// once, so a lookup in one direction can be reversed: "de" gives German, and German gives "de".
const std::vector<std::pair<std::string_view, SystemLanguage>>& LocalizationService::pairs() {
    using L = SystemLanguage;
    static const std::vector<std::pair<std::string_view, SystemLanguage>> table{
        {"af", L::Afrikaans}, {"ar", L::Arabic},    {"be", L::Belarusian}, {"bg", L::Bulgarian},
        {"ca", L::Catalan},   {"zh", L::Chinese},   {"cs", L::Czech},      {"da", L::Danish},
        {"nl", L::Dutch},     {"en", L::English},   {"et", L::Estonian},   {"fo", L::Faroese},
        {"fi", L::Finnish},   {"fr", L::French},    {"de", L::German},     {"el", L::Greek},
        {"hu", L::Hungarian}, {"is", L::Icelandic}, {"id", L::Indonesian}, {"it", L::Italian},
        {"jp", L::Japanese},  {"ko", L::Korean},    {"lv", L::Latvian},    {"lt", L::Lithuanian},
        {"nb", L::Norwegian}, {"pl", L::Polish},    {"pt", L::Portuguese}, {"ro", L::Romanian},
        {"ru", L::Russian},   {"sk", L::Slovak},    {"sl", L::Slovenian},  {"es", L::Spanish},
        {"sv", L::Swedish},   {"th", L::Thai},      {"tr", L::Turkish},    {"vi", L::Vietnamese},
    };
    return table;
}

void LocalizationService::Init(std::shared_ptr<AppData> appData, CompleteCallback callbackComplete) {
    BaseService::Init(std::move(appData), std::move(callbackComplete));
    InjectService::Bind(this);
    Init(_config);
    InitComplete(true);
}

// A null config changes nothing, so a config accepted earlier stays in use. Picking a language
// here neither writes the preference nor raises OnChangeLanguage; a language taken from the device
// is therefore chosen afresh at the next start.
void LocalizationService::Init(std::shared_ptr<LocalizationsConfig> config) {
    if (!config) {
        engine::Log::Error("ServiceLocalization.Init: data is null");
        return;
    }
    _localizationsConfig = std::move(config);
    _isInit = true;

    std::string support = "Support language: \n";
    for (const auto& language : _localizationsConfig->Languages)
        if (language)
            support += engine::Format("{0}    {1}\n", SystemLanguageName(language->Id), language->Name);
    engine::Log::Info(support);

    const std::string stored = engine::Preferences::GetString(CurrentLanguageKey);
    const std::string device = engine::Application::SystemLanguage();
    // The default is only the starting value: a readable stored name replaces it, and the device
    // language is consulted only when nothing is stored.
    SystemLanguage picked = _localizationsConfig->DefaultLanguageId;
    _isUserSetLanguage = false;
    if (!stored.empty()) {
        // A stored name that names no language falls back to the default, not to the device.
        if (std::optional<SystemLanguage> lng = ParseSystemLanguage(stored)) {
            picked = *lng;
            _isUserSetLanguage = true;
        }
    } else if (std::optional<SystemLanguage> lng = ParseSystemLanguage(device)) {
        picked = *lng;
    }
    engine::Log::Info(engine::Format("ServiceLocalization.Init: DeviceLanguage = {0}", device));

    // The pick may be missing from the config or marked unavailable. With German picked, German
    // unavailable and English as the default, English is used.
    std::shared_ptr<LocalizationData> data = FindAvailable(picked);
    if (!data) {
        data = FindAvailable(_localizationsConfig->DefaultLanguageId);
        engine::Log::Info(engine::Format("ServiceLocalization.Init: CurrentLanguage default = {0}",
                                         SystemLanguageName(_localizationsConfig->DefaultLanguageId)));
    } else {
        engine::Log::Info(
            engine::Format("ServiceLocalization.Init: CurrentLanguage = {0}", SystemLanguageName(picked)));
    }
    if (data) {
        MakeCurrent(std::move(data));
    } else {
        engine::Log::Error("ServiceLocalization.Init: not find languageData for id = " + device);
        // Without a current language GetStrById returns the ids themselves and CurrentLanguage
        // reports English.
        _currentLanguageData.reset();
    }
}

// An unavailable language is treated like a missing one, and the first available match in menu
// order is taken.
std::shared_ptr<LocalizationData> LocalizationService::FindAvailable(SystemLanguage id) const {
    if (!_localizationsConfig) return nullptr;
    for (const auto& language : _localizationsConfig->Languages)
        if (language && language->Id == id && language->IsAvailable) return language;
    return nullptr;
}

// Needs a non-null record. The key map is filled before the record becomes current, since lookups
// made earlier would find no texts.
void LocalizationService::MakeCurrent(std::shared_ptr<LocalizationData> data) {
    data->Init();
    _currentLanguageData = std::move(data);
}

std::string LocalizationService::GetStrById(std::string_view id) const {
    if (!_isInit) {
        engine::Log::Error("ServiceLocalization not init");
        return std::string(id);
    }
    // An empty id is returned before the lookup, which keeps it from being logged as a missing
    // translation.
    if (id.empty() || !_currentLanguageData) return std::string(id);
    return _currentLanguageData->GetLocalizedText(id);
}

void LocalizationService::ChangeLanguage(SystemLanguage id) {
    std::shared_ptr<LocalizationData> data = FindAvailable(id);
    if (!data) {
        engine::Log::Error(engine::Format("ServiceLocalization.ChangeLanguage: no language data for id '{0}'",
                                          SystemLanguageName(id)));
        // FindAvailable also returns null when there is no config; English then serves only as the
        // name for the second log line, because that lookup fails as well.
        const SystemLanguage fallback =
            _localizationsConfig ? _localizationsConfig->DefaultLanguageId : SystemLanguage::English;
        data = FindAvailable(fallback);
        if (!data) {
            engine::Log::Error(
                engine::Format("ServiceLocalization.ChangeLanguage: no language data for id '{0}'",
                               SystemLanguageName(fallback)));
            return;
        }
    }
    // The pointer is copied rather than moved because the record's Id is still needed for the
    // preference.
    MakeCurrent(data);
    _isUserSetLanguage = true;
    // Stores the language actually installed, so after a fallback the default is saved rather than
    // the requested id. Init parses this same name at the next start.
    engine::Preferences::SetString(CurrentLanguageKey, SystemLanguageName(data->Id));
    // The player's choice is kept at once, not only when the app is paused or quits.
    engine::Preferences::Save();
    // Raised last, so a listener that asks for texts already gets the new language.
    OnChangeLanguage.Invoke();
}

void LocalizationService::ChangeNextLanguage() {
    if (!_localizationsConfig) return;
    const auto& languages = _localizationsConfig->Languages;
    const SystemLanguage current = CurrentLanguage();
    for (size_t i = 0; i < languages.size(); ++i) {
        if (languages[i] && languages[i]->Id == current) {
            // The remainder wraps the end of the list to its start: with three languages and the
            // current one at index 2, (2 + 1) % 3 gives 0. When the current language is not
            // listed, nothing changes.
            const auto& next = languages[(i + 1) % languages.size()];
            if (next) ChangeLanguage(next->Id);
            return;
        }
    }
}

// The returned list is new on each call, but its records are shared with the config, so a change
// made to one is visible to the service.
std::vector<std::shared_ptr<LocalizationData>> LocalizationService::GetSupportedLanguages() const {
    std::vector<std::shared_ptr<LocalizationData>> out;
    if (!_localizationsConfig) return out;
    for (const auto& language : _localizationsConfig->Languages)
        if (language && language->IsAvailable) out.push_back(language);
    return out;
}

SystemLanguage LocalizationService::CurrentLanguage() const {
    return _currentLanguageData ? _currentLanguageData->Id : SystemLanguage::English;
}

// A language without a table entry is logged and answered with "en", so the result always names an
// entry of the table.
std::string LocalizationService::GetId(SystemLanguage lng) {
    for (const auto& [id, language] : pairs())
        if (language == lng) return std::string(id);
    engine::Log::Error(engine::Format("ServiceLocalization: Not find id for system language '{0}'",
                                      SystemLanguageName(lng)));
    return "en";
}

// Codes are compared exactly, including case: "de" gives German, while "DE" or "de-DE" is logged
// and gives English.
SystemLanguage LocalizationService::GetSystemLanguage(std::string_view id) {
    for (const auto& [key, language] : pairs())
        if (key == id) return language;
    engine::Log::Error("ServiceLocalization: Not find system language for id '" + std::string(id) + "'");
    return SystemLanguage::English;
}

LocalizationService* AddLocalizationService(engine::GameObject& go) {
    auto* service = go.AddComponent<LocalizationService>();
    // When loading fails, the component is still added and returned, but SetConfig is not called.
    if (std::optional<LocalizationsConfig> config = LocalizationsConfig::Load())
        service->SetConfig(std::make_shared<LocalizationsConfig>(std::move(*config)));
    return service;
}

}  // namespace tavik
