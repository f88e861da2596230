#pragma once
// Upper-casing of UTF-8 text for interface labels: ASCII, Latin-1, Latin Extended-A (Polish,
// Turkish, Czech ...), Greek and Cyrillic letters. Other characters (CJK, Hangul, digits, marks)
// and malformed bytes pass through unchanged. Language-neutral: "i" becomes "I" also in Turkish,
// and "ß" stays as it is.
#include <string>
#include <string_view>

namespace tavik {

// Every letter upper-cased.
std::string Utf8ToUpper(std::string_view text);
// The first character upper-cased, the rest unchanged.
std::string Utf8ToUpperFirst(std::string_view text);

// The code points of `text`; a malformed byte reads as U+FFFD.
std::u32string Utf8Decode(std::string_view text);
std::string Utf8Encode(std::u32string_view text);

}  // namespace tavik
