#include "app/scenes/MainScene.h"

#include <utility>

#include "app/scenes/SceneParts.h"
#include "devtools/DebugTools.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/BannerTiming.h"
#include "menus/LocalizationChecker.h"
#include "menus/type1/CoinBarMenu.h"
#include "menus/type1/Type1Templates.h"

namespace tavik {

void BuildMainScene(engine::Scene& scene) {
    engine::GameObject* root = CreateSceneCanvas(scene, "MainCanvas");

    menus::MenusData data;
    data._menusTemplates = menus::MenusData::FromRegistry(
        {"MainMenu", "TextMessageMenu", "SettingsMenu", "SpinMenu", "SelectDifficultMenu", "MoreGamesMenu",
         "LanguageMenu", "RewardResourceMenu", "DisplayMenu", "QuitMenu", "StatisticsMenu"});
    // The tutorial replayed from the main menu returns to it.
    data._menusTemplates.push_back(menus::type1::TutorialMenuTemplate("MainMenu"));
    if (const engine::Prefab* start = engine::PrefabRegistry::Find("MainMenu")) data._startMenu = *start;
    data._linkMenusTemplates.push_back(menus::type1::CoinBarMenuTemplate());
    engine::GameObject* panel = CreateSafeAreaPanel(root);
    AddSceneMenus(panel, std::move(data));
    AddDebugPanel(panel);  // shown in debug runs only
    // Coins granted with a source fly above the menus to the coin bar.
    menus::type1::AddFlyResourceLayer(root);
    // Offers the language menu on a first start (when the scene has one).
    root->AddComponent<menus::LocalizationChecker>();
    StartSceneMusic();
    scene.CreateRoot("BannerFirstShow")->AddComponent<BannerFirstShow>();
}

}  // namespace tavik
