#pragma once
// Texts of the menus: the text of a text key in the current language, for code that sets a text
// once (a label that must follow language changes uses TextLocalization instead): the localization
// service's GetStrById, or the key itself when no service is running; and the small formatting
// steps the menus share.
#include <string>
#include <string_view>

namespace tavik::menus::type1 {

std::string MenuText(std::string_view key);

// Every "{0}" of `text` replaced by `param`.
std::string FormatText(std::string_view text, std::string_view param);
// The first character upper-cased (ASCII letters only; other text unchanged).
std::string UpperFirst(std::string text);
// An amount as the menus show it: a whole number without decimals ("50"), otherwise up to two
// decimals without trailing zeros ("0.5"); not-a-number and infinities read "0".
std::string FormatAmount(double value);

}  // namespace tavik::menus::type1
