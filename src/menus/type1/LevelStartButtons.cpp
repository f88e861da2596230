#include "menus/type1/LevelStartButtons.h"

#include "core/AppService.h"
#include "core/InjectService.h"
#include "core/LevelsProgressService.h"
#include "core/ResourcesService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/GameLauncher.h"
#include "menus/MenusService.h"
#include "menus/type1/TutorialMenu.h"

namespace tavik::menus::type1 {

void ButtonPlay::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    table.Add(&_resourcesService);
    table.Add(&_levelsProgressService);
    table.Add(&_appService);
}

namespace {

// Subscribes `owner`'s OnClick to the Button on its object; the button, or null (logged).
template <typename T>
engine::Component* ListenToButton(T* owner, const char* kind) {
    auto* button = owner->template GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error(std::string(kind) + ": no Button on " + owner->GetName());
        return nullptr;
    }
    button->OnClick().Add([owner] { owner->OnClick(); }, owner);
    return button;
}

void StopListening(const engine::Ref<engine::Component>& button, const void* owner) {
    if (auto* b = static_cast<engine::Button*>(button.Get())) b->OnClick().RemoveOwner(owner);
}

}  // namespace

void ButtonPlay::Start() {
    InjectService::BindFields(this);
    _button = engine::Ref<engine::Component>(ListenToButton(this, "ButtonPlay"));
}

void ButtonPlay::OnDestroy() { StopListening(_button, this); }

void ButtonPlay::OnClick() {
    int level = 1;
    if (_resourcesService)
        level = _resourcesService->GetResourceValueInt("level", 0);
    else
        engine::Log::Error("ButtonPlay: no ResourcesService; level 1 is started");
    if (level < 1) {
        // Levels count from 1; a lower stored value would start a level the catalogue cannot give.
        engine::Log::Warning(engine::Format("ButtonPlay: stored level {0} is below 1; level 1 is started", level));
        level = 1;
    }
    if (_levelsProgressService) _levelsProgressService->ResetProgress(level);
    GameLauncher::PlayLevel(level, _orderAssetType, std::nullopt);
}

void ButtonTutorial::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    table.Add(&_appService);
}

void ButtonTutorial::Start() {
    InjectService::BindFields(this);
    _button = engine::Ref<engine::Component>(ListenToButton(this, "ButtonTutorial"));
}

void ButtonTutorial::OnDestroy() { StopListening(_button, this); }

void ButtonTutorial::OnClick() {
    SceneData data;
    data["TutorialConfig"] = TutorialMenu::ConfigOf(_appService ? _appService->GetGameConfig() : nullptr);
    MenusService::Show<TutorialMenu>(data);
}

}  // namespace tavik::menus::type1
