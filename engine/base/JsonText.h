#pragma once
// A check every JSON reader makes before parsing.
//
// nlohmann's reader takes a NUL byte as the end of its input, so "{...}\0anything" parses as the
// object before the NUL and the rest is never looked at. A raw NUL can never be part of a JSON text
// (inside a string it has to be written as \u0000), so a text that holds one is not a whole JSON
// document: readers refuse it like any other malformed text.
#include <string_view>

namespace engine {

inline bool HoldsNulByte(std::string_view text) { return text.find('\0') != std::string_view::npos; }

}  // namespace engine
