#pragma once
// Display texts of the menus' text keys until the localization service is in place: the English
// text of the keys the menus use, and the key itself for any other.
#include <string>
#include <string_view>

namespace tavik::menus::type1 {

std::string MenuText(std::string_view key);

}  // namespace tavik::menus::type1
