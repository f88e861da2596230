#include "engine/base/Utf8.h"

#include <utf8cpp/utf8.h>

#include <cstdint>
#include <iterator>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point of the valid character at `pos` and its length, or a length of 0 when none
// starts there. utfcpp's checked reader throws on broken input; broken input is rare (bad data),
// so the cost of the throw is paid only there.
size_t ReadChar(std::string_view text, size_t pos, char32_t& cp) {
    const char* begin = text.data() + pos;
    const char* it = begin;
    try {
        cp = static_cast<char32_t>(utf8::next(it, text.data() + text.size()));
    } catch (const utf8::exception&) {
        return 0;
    }
    return static_cast<size_t>(it - begin);
}

}  // namespace

bool IsValidUtf8(std::string_view text) { return utf8::is_valid(text.begin(), text.end()); }

size_t Utf8CharLength(std::string_view text, size_t pos) {
    if (pos >= text.size()) return 0;
    if (static_cast<unsigned char>(text[pos]) < 0x80) return 1;
    char32_t cp = 0;
    const size_t length = ReadChar(text, pos, cp);
    return length == 0 ? 1 : length;
}

char32_t Utf8CharAt(std::string_view text, size_t pos) {
    if (pos >= text.size()) return kReplacement;
    if (static_cast<unsigned char>(text[pos]) < 0x80) return static_cast<unsigned char>(text[pos]);
    char32_t cp = 0;
    return ReadChar(text, pos, cp) == 0 ? kReplacement : cp;
}

size_t Utf8CharCount(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); pos += Utf8CharLength(text, pos)) ++count;
    return count;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            out.push_back(byte);
            ++pos;
            continue;
        }
        char32_t cp = 0;
        const size_t length = ReadChar(text, pos, cp);
        out.push_back(length == 0 ? kReplacement : cp);
        pos += length == 0 ? 1 : length;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        const bool scalar = c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        utf8::append(static_cast<uint32_t>(scalar ? c : kReplacement), std::back_inserter(out));
    }
    return out;
}

}  // namespace engine
