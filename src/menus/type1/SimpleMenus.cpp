#include "menus/type1/SimpleMenus.h"

#include "core/InjectService.h"
#include "core/ResourcesService.h"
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
    if (engine::Text* t = _levelLabel.Get()) t->SetText(engine::Format("Level {0}", level));
    int best = _resourcesService->GetResourceValueInt("bestScore", 0);
    if (engine::Text* t = _bestText.Get()) t->SetText(engine::Format("Best {0}", best));
}

}  // namespace tavik::menus::type1
