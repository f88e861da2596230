/*
 * Starts the player's stored level when the button on the same object is clicked. Start binds the
 * services and adds the click handler; a click reads "level", raises it to at least 1, resets that
 * level's progress and hands it to the launcher. OnDestroy removes the handler, which captures
 * this component.
 */
#include "menus/type1/ButtonPlay.h"

#include "core/AppService.h"
#include "core/InjectService.h"
#include "core/LevelsProgressService.h"
#include "core/ResourcesService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/GameLauncher.h"

namespace tavik::menus::type1 {

void ButtonPlay::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    table.Add(&_resourcesService);
    table.Add(&_levelsProgressService);
    table.Add(&_appService);
}

void ButtonPlay::Start() {
    InjectService::BindFields(this);
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("ButtonPlay: no Button on " + GetName());
        // _button stays empty on this path, so OnDestroy has nothing to remove.
        return;
    }
    button->OnClick().Add([this] { OnClick(); }, this);
    _button = engine::Ref<engine::Component>(button);
}

void ButtonPlay::OnDestroy() {
    if (auto* button = static_cast<engine::Button*>(_button.Get())) button->OnClick().RemoveOwner(this);
}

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
    // The reset comes before the launch and uses the corrected level, so both act on the same one.
    // Without the progress service the level still starts.
    if (_levelsProgressService) _levelsProgressService->ResetProgress(level);
    GameLauncher::PlayLevel(level, _orderAssetType, std::nullopt);
}

}  // namespace tavik::menus::type1
