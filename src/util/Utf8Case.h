#pragma once
// Upper-casing of UTF-8 text for interface labels: ASCII, Latin-1, Latin Extended-A (Polish,
// Turkish, Czech ...), Greek and Cyrillic letters. Other characters (CJK, Hangul, digits, marks)
// and malformed bytes pass through unchanged. "ß" stays as it is. With `turkic` (Turkish), "i"
// becomes "İ"; otherwise "I" (the dotless "ı" becomes "I" either way).
#include <string>
#include <string_view>

namespace tavik {

// Every letter upper-cased.
std::string Utf8ToUpper(std::string_view text, bool turkic = false);
// The first character upper-cased, the rest unchanged.
std::string Utf8ToUpperFirst(std::string_view text, bool turkic = false);

// The code points of `text`; a malformed byte reads as U+FFFD.
std::u32string Utf8Decode(std::string_view text);
std::string Utf8Encode(std::u32string_view text);

}  // namespace tavik
