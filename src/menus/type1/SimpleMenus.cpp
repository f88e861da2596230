#include "menus/type1/SimpleMenus.h"

#include "menus/MenusService.h"

#include "core/InjectService.h"
#include "core/ResourcesService.h"
#include "core/TextLocalization.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace tavik::menus::type1 {

void MainMenu::SetParts(engine::Text* levelLabel, engine::Text* bestText) {
    _levelLabel = levelLabel;
    _bestText = bestText;
}

void MainMenu::DeclareInjectFields(InjectTable& table) {
    BaseMenu::DeclareInjectFields(table);
    table.Add(&_resourcesService);
}

void MainMenu::ShowStart() {
    BaseMenu::ShowStart();
    InjectService::BindFields(this);
    if (!_resourcesService) return;
    int level = _resourcesService->GetResourceValueInt("level", 1);
    TextLocalization::Show(_levelLabel.Get(), "strLevelX", std::to_string(level));
    int best = _resourcesService->GetResourceValueInt("bestScore", 0);
    TextLocalization::Show(_bestText.Get(), "strBestX", std::to_string(best));
}

void SettingsMenu::ClickBackButton() { MenusService::Show("MainMenu"); }

void CoinsText::SetText(engine::Text* text) { _text = text; }

void CoinsText::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    table.Add(&_resourcesService);
}

void CoinsText::OnEnable() {
    InjectService::BindFields(this);
    if (_resourcesService && !_subscribed) {
        _subscribed = _resourcesService;
        _resourcesService->Store().OnUserUpdate.Add(
            [this](const std::string& id, double, engine::RectTransform*) {
                if (id == "coin") Refresh();
            },
            this);
    }
    Refresh();
}

void CoinsText::OnDisable() {
    if (_subscribed && _subscribed == InjectService::Get<ResourcesService>())
        _subscribed->Store().OnUserUpdate.RemoveOwner(this);
    _subscribed = nullptr;
}

void CoinsText::Refresh() {
    if (engine::Text* t = _text.Get(); t && _resourcesService)
        t->SetText(std::to_string(_resourcesService->GetResourceValueInt("coin", 0)));
}

}  // namespace tavik::menus::type1
