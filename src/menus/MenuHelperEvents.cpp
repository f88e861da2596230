/*
 * Shows or hides one configured menu, passing at most one data entry, in which a non-empty text
 * takes precedence over the record.
 */
#include "menus/MenuHelperEvents.h"

#include "menus/MenusService.h"

namespace tavik::menus {

void MenuHelperEvents::ShowMenu() {
    if (!_menu) return;
    SceneData data;
    if (!_textKey.empty()) {
        if (!_textValue.empty())
            data[_textKey] = _textValue;
        else if (_soValue)
            data[_textKey] = _soValue;
    }
    MenusService::Show(&*_menu, data);
}

void MenuHelperEvents::HideMenu() {
    if (_menu) MenusService::Hide(&*_menu);
}

}  // namespace tavik::menus
