#pragma once
// The text of a text key in the current language, for code that sets a text once (a label that
// must follow language changes uses TextLocalization instead): the localization service's
// GetStrById, or the key itself when no service is running.
#include <string>
#include <string_view>

namespace tavik::menus::type1 {

std::string MenuText(std::string_view key);

}  // namespace tavik::menus::type1
