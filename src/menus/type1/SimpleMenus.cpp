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


}  // namespace tavik::menus::type1
