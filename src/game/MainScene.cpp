#include "game/MainScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menus/MenuLook.h"
#include "menus/MenusService.h"
#include "menus/type1/Type1Templates.h"

namespace tavik {

void BuildMainScene(engine::Scene& scene) {
    menus::type1::RegisterType1Templates();
    engine::Canvas::SetClearColor(menus::look::Colors::Background);

    engine::GameObject* root = scene.CreateRoot("MainCanvas");
    root->AddComponent<engine::Canvas>();

    engine::GameObject* bg = engine::GameObject::Create("Background", root);
    bg->GetTransform()->StretchToParent();
    auto* image = bg->AddComponent<engine::Image>();
    image->SetSprite("pictures/background.png");
    image->raycastTarget = false;

    engine::GameObject* menusGo = engine::GameObject::Create("Menus", root);
    menusGo->GetTransform()->StretchToParent();
    engine::GameObject* linkGo = engine::GameObject::Create("LinkMenus", root);
    linkGo->GetTransform()->StretchToParent();

    auto* service = menusGo->AddComponent<menus::MenusService>();
    menus::MenusData data;
    data._menusTemplates = menus::MenusData::FromRegistry({"MainMenu", "TextMessageMenu"});
    // The tutorial replayed from the main menu returns to it.
    data._menusTemplates.push_back(menus::type1::TutorialMenuTemplate("MainMenu"));
    if (const engine::Prefab* start = engine::PrefabRegistry::Find("MainMenu")) data._startMenu = *start;
    service->SetMenusData(std::move(data));
    service->SetMenusParent(menusGo->GetTransform());
    service->SetLinkMenusParent(linkGo->GetTransform());
}

}  // namespace tavik
