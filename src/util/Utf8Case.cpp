#include "util/Utf8Case.h"

#include "engine/base/Utf8.h"

#if MIRRUN_HAS_UTF8PROC
#include <utf8proc.h>
#endif

namespace tavik {
namespace {

char32_t BuiltInUpper(char32_t c) {
#if MIRRUN_HAS_UTF8PROC
    return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c)));
#else
    // Until the platform hands in its mapping: ASCII only.
    return c >= U'a' && c <= U'z' ? c - 0x20 : c;
#endif
}

UpperCaseMapping g_mapping = nullptr;

char32_t UpperOf(char32_t c, bool turkic) {
    if (turkic && c == U'i') return 0x130;  // İ
    // Unicode gives "ß" no simple upper case; utf8proc maps it to the rare capital "ẞ", which the
    // labels do not use.
    if (c == 0xDF) return c;
    return g_mapping ? g_mapping(c) : BuiltInUpper(c);
}

}  // namespace

void SetUpperCaseMapping(UpperCaseMapping mapping) { g_mapping = mapping; }

std::string Utf8ToUpper(std::string_view text, bool turkic) {
    std::u32string cps = engine::DecodeUtf8(text);
    for (char32_t& c : cps) c = UpperOf(c, turkic);
    return engine::EncodeUtf8(cps);
}

std::string Utf8ToUpperFirst(std::string_view text, bool turkic) {
    if (text.empty()) return {};
    const size_t length = engine::Utf8CharLength(text, 0);
    const std::u32string first = engine::DecodeUtf8(text.substr(0, length));
    if (length == 1 && static_cast<unsigned char>(text[0]) >= 0x80) return std::string(text);
    return engine::EncodeUtf8(std::u32string(1, UpperOf(first[0], turkic))) +
           std::string(text.substr(length));
}

}  // namespace tavik
