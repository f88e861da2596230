#pragma once
// The start scene (build index 0): a canvas with the studio logo, the service object tree and the
// start-up loader. Register it with `engine.RegisterScene(0, "Start", tavik::BuildStartScene)`.
//
// The builder reads the application data ("config/AppData.json"; a plain AppData stands in when it
// cannot be read), hands its identifier, name, version and debug flag to engine::Application (the
// identifier names the save folder, so this happens before any service starts), and builds:
//   Canvas          Canvas, background, LogoView
//   AppService      AppService, AdvancedAppService (kept across scene changes once started)
//     SaveService, ResourcesService, LevelsProgressService, LocalizationService,
//     SoundsAndVibroService, AdsService, AnalyticService                   (one object each)
//   Preloader       Preloader with the services in that order, AppService first
// One frame after the loader starts, the services start in order; when all have reported and the
// logo has ended, the loader asks the scene loader for build index 2.
#include <memory>

#include "core/startup/Preloader.h"

namespace engine {
class Scene;
}

namespace tavik {

class AppData;
class GameConfig;

struct StartSceneOptions {
    // Seconds of the logo animation (0: it ends in its first frame).
    float logoDuration = 1.5f;
    // The scene request of the loader; empty: SceneLoader::LoadScene.
    Preloader::GoNextSceneHandler goNextScene;
    // The application data to use instead of reading "config/AppData.json".
    std::shared_ptr<AppData> appData;
    // The game configuration AppService carries (the level catalogue's record, made by the app).
    std::shared_ptr<GameConfig> gameConfig;
};

void BuildStartScene(engine::Scene& scene);
void BuildStartScene(engine::Scene& scene, const StartSceneOptions& options);

// "config/AppData.json" as an AdvancedAppData, or a plain AppData when it cannot be read (logged).
std::shared_ptr<AppData> LoadAppData();
// Identifier, product name, version and (when set) the debug flag of the data, for
// engine::Application. A plain AppData changes nothing.
void ApplyApplicationIdentity(const AppData& appData);

}  // namespace tavik
