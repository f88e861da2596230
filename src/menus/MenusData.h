#pragma once
// MenusData: the menu templates of one scene, authored with the scene and handed to its
// MenusService. A template is an engine prefab whose name is the type name of the BaseMenu
// component it builds on its root ("WinMenu" builds a tavik::menus::type1::WinMenu).
//
// Read-only once the service has started; copied by value (prefabs are cheap handles).
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Prefab.h"

namespace tavik::menus {

struct MenusData {
    std::optional<engine::Prefab> _startMenu;         // shown when the service starts
    std::vector<engine::Prefab> _menusTemplates;      // one per menu type
    std::vector<engine::Prefab> _linkMenusTemplates;  // the shared side panels

    const engine::Prefab* StartMenu() const { return _startMenu ? &*_startMenu : nullptr; }
    const std::vector<engine::Prefab>& MenusTemplates() const { return _menusTemplates; }
    const std::vector<engine::Prefab>& LinkMenusTemplates() const { return _linkMenusTemplates; }

    // The templates registered under these names in the engine's PrefabRegistry, in this order;
    // an unknown name is logged and left out.
    static std::vector<engine::Prefab> FromRegistry(const std::vector<std::string_view>& names);
};

}  // namespace tavik::menus
