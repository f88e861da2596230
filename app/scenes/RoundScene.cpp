/*
 * Puts together the object tree for playing one round: a canvas from the shared scene parts, the
 * game view with its display and hint buttons inside the safe area panel, the menus beside it, and
 * the state checker on a root of its own. The view receives its configuration, display and
 * in-round menu here. The same game menu prefab also goes to the menu service as the start menu.
 */
#include "app/scenes/RoundScene.h"

#include <memory>

#include "app/scenes/SceneParts.h"
#include "core/scenes/SceneParams.h"
#include "core/services/AppService.h"
#include "core/services/InjectService.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameStateChecker.h"
#include "game/HintButtons.h"
#include "menus/type1/CoinBarMenu.h"
#include "menus/type1/EndMenus.h"
#include "mirrun/round/MirrunGameConfig.h"
#include "mirrun/round/MirrunGameConfigJson.h"
#include "mirrun/views/MirrunGameView.h"
#include "mirrun/views/RoundPrefabs.h"

namespace tavik {

namespace {

// The cast is purely a type test and its result is dropped. A service that carries no
// configuration gives a null pointer, which fails the test as well, so that case also ends at the
// file.
std::shared_ptr<GameConfig> RoundConfig() {
    if (AppService* app = InjectService::Get<AppService>())
        if (std::dynamic_pointer_cast<mirrun::MirrunGameConfig>(app->GetGameConfigShared()))
            return app->GetGameConfigShared();
    return mirrun::MirrunGameConfigJson::Load();
}

}  // namespace

void BuildRoundScene(engine::Scene& scene) {
    // The canvas's background stays when the game view fades out after a win.
    engine::GameObject* root = CreateSceneCanvas(scene, "RoundCanvas");

    engine::GameObject* panel = CreateSafeAreaPanel(root);
    engine::GameObject* viewGo = engine::GameObject::Create("GameView", panel);
    viewGo->GetTransform()->StretchToParent();
    viewGo->AddComponent<SceneParams>();
    viewGo->AddComponent<engine::CanvasGroup>();
    mirrun::RoundLayoutOptions options;
    // CreateSceneCanvas has already made the picture, outside this view's canvas group, so the
    // layout is told to leave its own out.
    options.background = false;
    mirrun::RoundLayout layout = mirrun::BuildRoundLayout(viewGo, options);
    auto* view = viewGo->AddComponent<mirrun::MirrunGameView>();
    view->SetGameConfig(RoundConfig());
    view->SetDisplay(layout.display);
    // A layout may come without hints. The handler captures nothing, so it can safely run long
    // after this builder has returned; each reason other than NoCoins shows the AdsNotReady text.
    if (layout.hints)
        layout.hints->OnUseHintFail.Add([](const ButtonHint::HintEventData& e) {
            menus::type1::TextMessageMenu::ShowWithText(e.Reason == ButtonHint::FailReason::NoCoins
                                                            ? "strNotEnoughCoins"
                                                            : menus::type1::TextMessageMenu::AdsNotReady);
        });
    // The lookup has to follow CreateSceneCanvas, which registers the menu templates.
    if (const engine::Prefab* gameMenu = engine::PrefabRegistry::Find("GameMenu"))
        view->SetGameMenu(*gameMenu);

    menus::MenusData data;
    data._menusTemplates =
        menus::MenusData::FromRegistry({"GameMenu", "PauseMenu", "WinMenu", "LoseMenu", "TutorialMenu",
                                        "TextMessageMenu", "RewardResourceMenu"});
    if (const engine::Prefab* start = engine::PrefabRegistry::Find("GameMenu")) data._startMenu = *start;
    data._linkMenusTemplates.push_back(menus::type1::CoinBarMenuTemplate());  // the win menu's
    AddSceneMenus(panel, std::move(data));
    // The won coins fly above the menus into the win menu's coin bar.
    menus::type1::AddFlyResourceLayer(root);
    StartSceneMusic();

    scene.CreateRoot("GameStateChecker")->AddComponent<GameStateChecker>();
}

}  // namespace tavik
