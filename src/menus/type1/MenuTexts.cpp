#include "menus/type1/MenuTexts.h"

#include <array>
#include <utility>

namespace tavik::menus::type1 {

std::string MenuText(std::string_view key) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kTexts{{
        {"strNoAds", "No video available right now. Try again in a moment."},
        {"tutorial_step_1", "Drag a piece from the tray onto the board."},
        {"tutorial_step_2", "Fill a whole line of cells to clear it."},
        {"tutorial_step_3", "Clear lines through marked cells to collect the level's targets."},
    }};
    for (const auto& [k, text] : kTexts)
        if (k == key) return std::string(text);
    return std::string(key);
}

}  // namespace tavik::menus::type1
