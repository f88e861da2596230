#pragma once
// UTF-8 text: the one decoder and encoder of the code base, built on utfcpp (Debian's
// libutfcpp-dev, header-only, so the browser build has it too).
//
// Nothing here throws. Broken input (a stray continuation byte, a cut-off sequence, an overlong
// form, a surrogate, anything above U+10FFFF) is taken one byte at a time: each byte that starts
// no valid character counts as one character of its own, and decodes to U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// True if `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);
// Length in bytes of the character that starts at byte `pos` of `text`: that of a valid
// character, otherwise 1. 0 when `pos` is at or past the end.
size_t Utf8CharLength(std::string_view text, size_t pos);
// The code point of the character that starts at byte `pos`: U+FFFD when no valid character starts
// there or `pos` is at or past the end.
char32_t Utf8CharAt(std::string_view text, size_t pos);
// Number of characters, counted as above.
size_t Utf8CharCount(std::string_view text);
// The code points of `text`, U+FFFD for each byte that starts no valid character.
std::u32string DecodeUtf8(std::string_view text);
// The UTF-8 form of `text`; a value that is no Unicode scalar value (a surrogate, anything above
// U+10FFFF) is written as U+FFFD.
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
