#pragma once
// The menus of the current scene for a state dump:
//   { "shown": ["GameMenu", ...], "created": ["GameMenu", "PauseMenu", ...], "linkMenus": [...] }
// ("shown" holds the menus and link menus shown or being shown, menus first, in creation order);
// null when the scene has no menu service. Main thread; never throws.
#include <nlohmann/json_fwd.hpp>

namespace tavik::menus {

void WriteMenusDump(nlohmann::json& out);

}  // namespace tavik::menus
