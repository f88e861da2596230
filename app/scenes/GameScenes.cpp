#include "app/scenes/GameScenes.h"

#include <nlohmann/json.hpp>

#include "app/dump/MenusDump.h"
#include "app/dump/RoundDump.h"
#include "app/dump/StateDump.h"
#include "app/scenes/LoaderScene.h"
#include "app/scenes/MainScene.h"
#include "app/scenes/RoundScene.h"
#include "app/scenes/StartScene.h"
#include "core/localization/LocalizationService.h"
#include "core/persistence/PlayerLooks.h"
#include "core/scenes/SceneLoader.h"
#include "core/services/AdvancedAppService.h"
#include "core/services/InjectService.h"
#include "core/services/ResourcesService.h"
#include "core/sound/SoundsAndVibroService.h"
#include "devtools/DebugTools.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/frame/Engine.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/StorageNotice.h"
#include "game/BannerTiming.h"
#include "menus/StorageNoticeView.h"
#include "menus/type1/PrizeWheel.h"
#include "mirrun/round/MirrunGameConfigJson.h"

namespace tavik::app {

namespace {
// The game's pacing of start-up and scene changes: a logo of 1.3 s, fades of 0.15 s and a short
// pause behind the cover, so the main menu is on screen about two seconds after launch.
constexpr float kLogoSeconds = 1.3f;
constexpr float kFadeSeconds = 0.15f;
constexpr float kWaitOnLoadEndSeconds = 0.1f;

void BuildGameLoaderScene(engine::Scene& scene) {
    BuildLoaderScene(scene);
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        if (auto* loader = scene.GetRoot(i)->GetComponent<SceneLoader>()) {
            loader->SetFadeDuration(kFadeSeconds);
            loader->SetWaitOnLoadEnd(kWaitOnLoadEndSeconds);
        }
    }
}
}  // namespace

void RegisterGameScenes(engine::Engine& engine) {
    // The player's stored numbers, for --dump and the script's "dump".
    StateDump::AddSection("resources", [](nlohmann::json& out) {
        out = nlohmann::json::object();
        ResourcesService* resources = InjectService::Get<ResourcesService>();
        if (!resources) return;
        for (const ResourceData& r : resources->Store().GetUserData().Resources) out[r.Id] = r.Value;
    });
    // The interface language: { "current": "German", "id": "de", "userSet": false }.
    StateDump::AddSection("localization", [](nlohmann::json& out) {
        out = nlohmann::json::object();
        LocalizationService* localization = InjectService::Get<LocalizationService>();
        if (!localization) return;
        out["current"] = std::string(SystemLanguageName(localization->CurrentLanguage()));
        out["id"] = localization->CurrentLanguageId();
        out["userSet"] = localization->IsUserSetLanguage();
    });
    // The stored switches, language and wheel day, as the preference store holds them now (a key
    // not stored is left out): { "SettingsIsMusic": 0, "SpinDateKey": "03.01.2027" }.
    StateDump::AddSection("preferences", [](nlohmann::json& out) {
        out = nlohmann::json::object();
        for (const char* key : {SoundsAndVibroService::SOUND_KEY, SoundsAndVibroService::MUSIC_KEY,
                                SoundsAndVibroService::VIBRATION_KEY})
            if (engine::Preferences::HasKey(key)) out[key] = engine::Preferences::GetInt(key);
        for (std::string_view key : {std::string_view(LocalizationService::CurrentLanguageKey),
                                     menus::type1::SpinController::SPIN_DATE_KEY})
            if (engine::Preferences::HasKey(key)) out[std::string(key)] = engine::Preferences::GetString(key);
    });
    // The looks the views are built with now (PlayerLooks; a first start follows the device's wish
    // for reduced motion) and the window's full screen:
    // { "colorBlind": false, "highContrast": false, "reducedMotion": true, "fullScreen": false }.
    StateDump::AddSection("looks", [](nlohmann::json& out) {
        out = {{"colorBlind", PlayerLooks::ColorBlind()},
               {"highContrast", PlayerLooks::HighContrast()},
               {"reducedMotion", PlayerLooks::ReducedMotion()},
               {"fullScreen", engine::Application::IsFullScreen()}};
    });
    // The storage problems of this run and those told on screen:
    // { "reported": [{"problem": "Reset", "file": "prefs.json"}], "shown": ["Reset"], "showing": "Reset" }.
    StateDump::AddSection("storage", [](nlohmann::json& out) {
        out = nlohmann::json::object();
        nlohmann::json reported = nlohmann::json::array(), shown = nlohmann::json::array();
        for (const engine::StorageReport& r : engine::StorageNotice::Reports())
            reported.push_back({{"problem", engine::StorageProblemName(r.problem)}, {"file", r.file}});
        for (engine::StorageProblem p : engine::StorageNotice::Shown())
            shown.push_back(engine::StorageProblemName(p));
        out["reported"] = std::move(reported);
        out["shown"] = std::move(shown);
        auto* view = engine::GameObject::FindFirstObjectOfType<menus::StorageNoticeView>(true);
        out["showing"] = view && view->Showing() ? engine::StorageProblemName(*view->Showing()) : "";
    });
    // The menus shown, created and linked in the current scene.
    StateDump::AddSection("menus", [](nlohmann::json& out) { menus::WriteMenusDump(out); });
    // Board cells, pocket figures, tasks or score of the round on screen.
    StateDump::AddSection("round", [](nlohmann::json& out) { mirrun::WriteRoundViewsDump(out); });
    // The developer tools come with the application data's debug flag (or --debug).
    AdvancedAppService::SetDebugToolsInstaller(InstallDeveloperTools);
    engine.RegisterScene(0, "Start", [](engine::Scene& scene) {
        StartSceneOptions options;
        options.logoDuration = kLogoSeconds;
        // Read when the start scene is built, after the command line has set the folders.
        options.gameConfig = mirrun::MirrunGameConfigJson::Load();
        BuildStartScene(scene, options);
        // The banner waits for the main scene (the logo plays alone).
        scene.CreateRoot("BannerHold")->AddComponent<BannerHold>();
        // Tells the player of a storage problem the services meet from here on, over every scene.
        if (!engine::GameObject::FindFirstObjectOfType<menus::StorageNoticeView>(true))
            menus::StorageNoticeView::Create();
    });
    engine.RegisterScene(1, std::string(SceneLoader::SCENE_LOADER_NAME), BuildGameLoaderScene);
    engine.RegisterScene(2, "Main", BuildMainScene);
    engine.RegisterScene(3, "Round", BuildRoundScene);
}

}  // namespace tavik::app
