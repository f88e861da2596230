#pragma once
// LocalizationService: the translated texts of the user interface, one table per language.
//
// At start (Init) it picks the language: the player's earlier choice (preference
// "CurrentLanguage", the system-language name), else the device language
// (engine::Application::SystemLanguage()), else the configuration's default. The start-up choice
// never writes the preference; only ChangeLanguage does, on every successful change, and then
// raises OnChangeLanguage so that every TextLocalization on screen refreshes at once.
//
//   GetStrById("strPlay")          the current language's text; the key itself when missing
//   ChangeLanguage(German)         switch, store, announce (an unavailable language falls back to
//                                  the default)
//   ChangeNextLanguage()           the next entry of the language list, wrapping around
//
// Two-letter ids follow the table `pairs` (GetId / GetSystemLanguage): Japanese is "jp" and
// Norwegian "nb", as stored by earlier versions; they are not ISO codes throughout.
//
// Failures are logged as errors and fall back (a missing key shows the key, a missing language the
// default, an unknown id English, a language without an id "en"). Main thread only; the handlers
// of OnChangeLanguage run inside ChangeLanguage.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/localization/LocalizationData.h"
#include "core/localization/SystemLanguage.h"
#include "core/services/BaseService.h"
#include "engine/base/Event.h"

namespace tavik {

class LocalizationService : public BaseService {
public:
    static constexpr const char* CurrentLanguageKey = "CurrentLanguage";

    // The two-letter ids, in table order.
    static const std::vector<std::pair<std::string_view, SystemLanguage>>& pairs();

    // Authored with the scene, before Init.
    void SetConfig(std::shared_ptr<LocalizationsConfig> config) { _config = std::move(config); }

    // Service start: registers for injection, Init(_config), reports success.
    void Init(std::shared_ptr<AppData> appData, CompleteCallback callbackComplete) override;
    // Takes the configuration and picks the start language (see above). A null config logs
    // "ServiceLocalization.Init: data is null" and leaves the service uninitialised.
    void Init(std::shared_ptr<LocalizationsConfig> config);

    // The text of `id` in the current language (see above); an empty id is returned unchanged.
    std::string GetStrById(std::string_view id) const;

    void ChangeLanguage(SystemLanguage id);
    void ChangeLanguage(std::string_view id) { ChangeLanguage(GetSystemLanguage(id)); }
    void ChangeNextLanguage();

    // The available languages in list order (a new list each call).
    std::vector<std::shared_ptr<LocalizationData>> GetSupportedLanguages() const;
    std::vector<std::shared_ptr<LocalizationData>> SupportLanguages() const {
        return GetSupportedLanguages();
    }

    // The current language, English when none could be found.
    SystemLanguage CurrentLanguage() const;
    std::string CurrentLanguageId() const { return GetId(CurrentLanguage()); }
    // The current language's data (null when none) and the font its texts use ("" when none).
    const std::shared_ptr<LocalizationData>& CurrentLanguageData() const { return _currentLanguageData; }
    std::string CurrentFont() const {
        return _currentLanguageData ? _currentLanguageData->Font : std::string();
    }
    const std::shared_ptr<LocalizationsConfig>& Config() const { return _localizationsConfig; }
    bool IsInit() const { return _isInit; }

    // The first id of `pairs` for `lng`; "en" (logged) when it has none.
    static std::string GetId(SystemLanguage lng);
    // The language of the id (exact, case-sensitive); English (logged) for any other id.
    static SystemLanguage GetSystemLanguage(std::string_view id);

    // The current language was chosen by the player (now or in an earlier run).
    bool IsUserSetLanguage() const { return _isUserSetLanguage; }

    // Raised after every successful language change.
    engine::Event<> OnChangeLanguage;

private:
    // The first available entry of the list with this id, or null.
    std::shared_ptr<LocalizationData> FindAvailable(SystemLanguage id) const;
    void MakeCurrent(std::shared_ptr<LocalizationData> data);

    std::shared_ptr<LocalizationsConfig> _config;
    bool _isInit = false;
    std::shared_ptr<LocalizationsConfig> _localizationsConfig;
    std::shared_ptr<LocalizationData> _currentLanguageData;
    bool _isUserSetLanguage = false;
};

// Sets up the service on `go` for the start scene with the shipped configuration
// (LocalizationsConfig::DefaultPath; when it cannot be read the service starts without one and
// logs so). Returns the service.
LocalizationService* AddLocalizationService(engine::GameObject& go);

}  // namespace tavik
