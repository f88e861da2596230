#pragma once
// MenuHelperEvents: menu actions for animation events and scene-bound callbacks. Settings: the
// menu template, and an optional data entry for the show: under `_textKey`, `_textValue` when it
// is not empty, else the configuration record `_soValue` (as std::shared_ptr<const ConfigAsset>)
// when set.
//
//   ShowMenu()  nothing without a menu; with an empty key: the menu with no data; otherwise the
//               menu with { key: text or record }, or with no data when neither is set.
//   HideMenu()  MenusService::Hide(menu).
#include <memory>
#include <optional>
#include <string>

#include "core/persistence/ConfigAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace tavik::menus {

class MenuHelperEvents final : public engine::Component {
public:
    void SetMenu(engine::Prefab menu) { _menu = std::move(menu); }
    void SetText(std::string key, std::string value) {
        _textKey = std::move(key);
        _textValue = std::move(value);
    }
    void SetSoValue(std::shared_ptr<const ConfigAsset> value) { _soValue = std::move(value); }

    void ShowMenu();
    void HideMenu();

private:
    std::optional<engine::Prefab> _menu;
    std::string _textKey;
    std::string _textValue;
    std::shared_ptr<const ConfigAsset> _soValue;
};

}  // namespace tavik::menus
