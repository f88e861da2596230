#pragma once
// Upper-casing of UTF-8 text for interface labels, by the simple (one letter to one letter) case
// mapping of Unicode: every script with case, while characters without one (CJK, Hangul, digits,
// marks) stay as they are, and so does "ß", which has no single upper-case letter. With `turkic`
// (Turkish, Azerbaijani), "i" becomes "İ"; otherwise "I" (the dotless "ı" becomes "I" either way).
//
// The mapping is utf8proc's (Debian's libutf8proc-dev). The browser build has no utf8proc: the page
// hands in the browser's own mapping with SetUpperCaseMapping at start (app/web).
#include <string>
#include <string_view>

namespace tavik {

// Every letter upper-cased; a byte that starts no valid character becomes U+FFFD.
std::string Utf8ToUpper(std::string_view text, bool turkic = false);
// The first character upper-cased, the rest unchanged; a text that does not start with a valid
// character is returned unchanged.
std::string Utf8ToUpperFirst(std::string_view text, bool turkic = false);

// The upper-case letter of one code point under the simple mapping, or the code point itself.
using UpperCaseMapping = char32_t (*)(char32_t c);
// Replaces the mapping that the functions above use (the Turkish rule stays theirs); null gives
// back the built-in one. Call it before texts are shown, from the main thread.
void SetUpperCaseMapping(UpperCaseMapping mapping);

}  // namespace tavik
