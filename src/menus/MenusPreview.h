#pragma once
// MenusPreview: what a tool needs to preview a scene's menus while they are authored (the menu
// templates, a background template and a folder of variant templates). It does nothing in the
// running game.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "menus/MenusData.h"

namespace tavik::menus {

class MenusPreview final : public engine::Component {
public:
    MenusData Data;
    std::optional<engine::Prefab> BgTemplate;
    std::string PathForVariantTemplates;
};

}  // namespace tavik::menus
