/*
 * Assembles the object tree of a round: one canvas holding the background, the game view, the
 * menus and the link menus, plus a separate root for the game state checker. The children are
 * created from back to front, since later siblings are drawn above earlier ones. The game view
 * gets its configuration, display and game menu template here, and the menu service gets its
 * templates and the two parents.
 */
#include "game/RoundScene.h"

#include <memory>

#include "core/AppService.h"
#include "core/InjectService.h"
#include "core/SceneParams.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameStateChecker.h"
#include "menus/MenuLook.h"
#include "menus/MenusService.h"
#include "menus/type1/Type1Templates.h"
#include "mirrun/round/MirrunGameConfig.h"
#include "mirrun/round/MirrunGameConfigJson.h"
#include "mirrun/round/MirrunGameView.h"
#include "mirrun/views/RoundPrefabs.h"

namespace tavik {

namespace {

// The cast only tests the type: the application's configuration is shared when it is a
// MirrunGameConfig. Without an application service, or with another kind of configuration, one is
// loaded instead.
std::shared_ptr<GameConfig> RoundConfig() {
    if (AppService* app = InjectService::Get<AppService>())
        if (std::dynamic_pointer_cast<mirrun::MirrunGameConfig>(app->GetGameConfigShared()))
            return app->GetGameConfigShared();
    return mirrun::MirrunGameConfigJson::Load();
}

}  // namespace

void BuildRoundScene(engine::Scene& scene) {
    // Comes before the registry lookups below, so that the templates it registers can be found by
    // name.
    menus::type1::RegisterType1Templates();
    engine::Canvas::SetClearColor(menus::look::Colors::Background);

    engine::GameObject* root = scene.CreateRoot("RoundCanvas");
    root->AddComponent<engine::Canvas>();

    // The background stays when the game view fades out after a win.
    engine::GameObject* bg = engine::GameObject::Create("Background", root);
    bg->GetTransform()->StretchToParent();
    auto* image = bg->AddComponent<engine::Image>();
    image->SetSprite("pictures/background.png");
    image->raycastTarget = false;

    engine::GameObject* viewGo = engine::GameObject::Create("GameView", root);
    viewGo->GetTransform()->StretchToParent();
    viewGo->AddComponent<SceneParams>();
    viewGo->AddComponent<engine::CanvasGroup>();
    mirrun::RoundLayoutOptions options;
    // The canvas already has its own background outside the view; one built inside the view would
    // fade out with it.
    options.background = false;
    mirrun::RoundLayout layout = mirrun::BuildRoundLayout(viewGo, options);
    auto* view = viewGo->AddComponent<mirrun::MirrunGameView>();
    view->SetGameConfig(RoundConfig());
    view->SetDisplay(layout.display);
    // When no such template is registered, the view is left without a game menu and the scene is
    // still built.
    if (const engine::Prefab* gameMenu = engine::PrefabRegistry::Find("GameMenu")) view->SetGameMenu(*gameMenu);

    // Created after GameView so that menus cover the game; LinkMenus follows and is drawn above
    // both.
    engine::GameObject* menusGo = engine::GameObject::Create("Menus", root);
    menusGo->GetTransform()->StretchToParent();
    engine::GameObject* linkGo = engine::GameObject::Create("LinkMenus", root);
    linkGo->GetTransform()->StretchToParent();
    auto* service = menusGo->AddComponent<menus::MenusService>();
    menus::MenusData data;
    data._menusTemplates = menus::MenusData::FromRegistry(
        {"GameMenu", "PauseMenu", "WinMenu", "LoseMenu", "TutorialMenu", "TextMessageMenu"});
    if (const engine::Prefab* start = engine::PrefabRegistry::Find("GameMenu")) data._startMenu = *start;
    service->SetMenusData(std::move(data));
    service->SetMenusParent(menusGo->GetTransform());
    service->SetLinkMenusParent(linkGo->GetTransform());

    scene.CreateRoot("GameStateChecker")->AddComponent<GameStateChecker>();
}

}  // namespace tavik
