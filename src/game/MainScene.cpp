#include "game/MainScene.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/SceneParts.h"
#include "menus/LocalizationChecker.h"
#include "menus/type1/CoinBarMenu.h"
#include "menus/type1/Type1Templates.h"

namespace tavik {

void BuildMainScene(engine::Scene& scene) {
    engine::GameObject* root = CreateSceneCanvas(scene, "MainCanvas");

    menus::MenusData data;
    data._menusTemplates = menus::MenusData::FromRegistry({"MainMenu", "TextMessageMenu", "SettingsMenu", "SpinMenu",
                                                           "SelectDifficultMenu", "MoreGamesMenu", "LanguageMenu",
                                                           "RewardResourceMenu"});
    // The tutorial replayed from the main menu returns to it.
    data._menusTemplates.push_back(menus::type1::TutorialMenuTemplate("MainMenu"));
    if (const engine::Prefab* start = engine::PrefabRegistry::Find("MainMenu")) data._startMenu = *start;
    data._linkMenusTemplates.push_back(menus::type1::CoinBarMenuTemplate());
    AddSceneMenus(root, std::move(data));
    // Coins granted with a source fly above the menus to the coin bar.
    menus::type1::AddFlyResourceLayer(root);
    // Offers the language menu on a first start (when the scene has one).
    root->AddComponent<menus::LocalizationChecker>();
    StartSceneMusic();
}

}  // namespace tavik
