/*
 * Shared steps for building a menu-driven scene, to be called in order. The canvas comes first,
 * because it registers the menu templates that scenes then look up by name and returns the root.
 * The safe area panel goes below that root, and the menus go below the panel. Starting the music
 * is independent of the object tree and needs just the injected sound service.
 */
#include "app/scenes/SceneParts.h"

#include <utility>

#include "core/services/InjectService.h"
#include "core/sound/SoundItem.h"
#include "core/sound/SoundsAndVibroService.h"
#include "devtools/OrientationChanger.h"
#include "devtools/SafeArea.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "menus/MenuFocus.h"
#include "menus/MenuLook.h"
#include "menus/MenusService.h"
#include "menus/type1/AdNotices.h"
#include "menus/type1/Type1Templates.h"

namespace tavik {

engine::GameObject* CreateSceneCanvas(engine::Scene& scene, const char* rootName) {
    menus::type1::RegisterType1Templates();
    engine::Canvas::SetClearColor(menus::look::Colors::Background);

    engine::GameObject* root = scene.CreateRoot(rootName);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<OrientationChanger>();

    engine::GameObject* bg = engine::GameObject::Create("Background", root);
    bg->GetTransform()->StretchToParent();
    auto* image = bg->AddComponent<engine::Image>();
    image->SetSprite("pictures/background.png");
    image->coverAspect = true;  // any window shape: cropped, never squashed
    image->raycastTarget = false;
    return root;
}

engine::GameObject* CreateSafeAreaPanel(engine::GameObject* root) {
    engine::GameObject* panel = engine::GameObject::Create("SafeArea", root);
    panel->GetTransform()->StretchToParent();
    panel->AddComponent<SafeArea>();
    return panel;
}

menus::MenusService* AddSceneMenus(engine::GameObject* root, menus::MenusData data) {
    engine::GameObject* menusGo = engine::GameObject::Create("Menus", root);
    menusGo->GetTransform()->StretchToParent();
    engine::GameObject* linkGo = engine::GameObject::Create("LinkMenus", root);
    linkGo->GetTransform()->StretchToParent();

    auto* service = menusGo->AddComponent<menus::MenusService>();
    // The service shows its start menu when it starts, so the data and both parents are set here,
    // while the scene is still being built. The data is moved from and must not be read below this
    // line.
    service->SetMenusData(std::move(data));
    service->SetMenusParent(menusGo->GetTransform());
    service->SetLinkMenusParent(linkGo->GetTransform());
    menusGo->AddComponent<menus::MenuFocus>();  // after the service: its back key acts first
    // A rewarded advertisement closed early is answered with a word, whoever offered it.
    menusGo->AddComponent<menus::type1::RewardedAdNotice>();
    return service;
}

void StartSceneMusic() {
    SoundsAndVibroService* service = InjectService::Get<SoundsAndVibroService>();
    if (!service) return;
    // Opening a round from the main menu while the loop plays returns here, so the track is not
    // started again. A missing music item, or one that has stopped, falls through to PlayMusic.
    if (const SoundItem* music = service->GetMusicItem(); music && music->IsPlaying()) return;
    service->PlayMusic("music_loop");
}

}  // namespace tavik
