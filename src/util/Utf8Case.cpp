/*
 * Upper-cases UTF-8 text by decoding it to code points, mapping them one by one and encoding the
 * result again. One code point always gives one code point, but the byte length can change. The
 * whole-text call sends everything down this path, while the first-letter call decodes only the
 * leading character and appends the remaining bytes as they are. No state is kept between calls.
 */
#include "util/Utf8Case.h"

namespace tavik {
namespace {

// The ranges are tested in rising order within each script, and a code point that no test claims
// falls through to the end unchanged. The Turkish test must come first, or the ASCII range would
// turn "i" into "I".
char32_t UpperOf(char32_t c, bool turkic) {
    if (turkic && c == U'i') return 0x130;  // İ
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c < 0x80) return c;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;  // à..þ except ÷
    if (c == 0xFF) return 0x178;                                 // ÿ
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x131) return U'I';  // dotless ı
        if (c == 0x138 || c == 0x149 || c == 0x17F) return c;
        // Pairs start on even code points except in 0x139..0x148 and 0x179..0x17E.
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // Here the capital is the odd one of a pair, so an even code point is the small letter:
        // 0x17A gives 0x179, and 0x179 stays.
        if (oddUpper) return (c % 2 == 0) ? c - 1 : c;
        return (c % 2 == 1) ? c - 1 : c;
    }
    // Subtracting 0x20 from final sigma 0x3C2 would give 0x3A2, which is no letter, so it takes
    // the ordinary capital sigma 0x3A3.
    if (c >= 0x3B1 && c <= 0x3C9) return c == 0x3C2 ? 0x3A3 : c - 0x20;  // Greek, final sigma
    if (c >= 0x3AC && c <= 0x3AF) {                                      // Greek with tonos
        static constexpr char32_t k[] = {0x386, 0x388, 0x389, 0x38A};
        return k[c - 0x3AC];
    }
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD) return 0x38E;
    if (c == 0x3CE) return 0x38F;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;  // Cyrillic а..я
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;  // ѐ..џ
    // 0x482 to 0x489 are a sign and combining marks, not letter pairs, and must not be shifted.
    if (c >= 0x460 && c <= 0x4FF && c % 2 == 1 && !(c >= 0x482 && c <= 0x489)) return c - 1;
    return c;
}

}  // namespace

std::u32string Utf8Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many continuation bytes follow; 4 marks a byte that
        // cannot start a sequence.
        const size_t extra = b < 0x80           ? 0
                             : (b >> 5) == 0x6  ? 1
                             : (b >> 4) == 0xE  ? 2
                             : (b >> 3) == 0x1E ? 3
                                                : 4;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1Fu) : extra == 2 ? (b & 0x0Fu) : (b & 0x07u);
        bool ok = extra < 4 && i + extra < text.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            const auto cb = static_cast<unsigned char>(text[i + k]);
            ok = (cb & 0xC0) == 0x80;
            // Each continuation byte adds six low bits: C3 A9 starts as 0x03 and becomes (0x03 <<
            // 6) | 0x29 = 0xE9.
            c = (c << 6) | (cb & 0x3Fu);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so a valid character right after a broken lead survives:
            // C3 41 gives U+FFFD, then "A".
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

std::string Utf8Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::string Utf8ToUpper(std::string_view text, bool turkic) {
    std::u32string cps = Utf8Decode(text);
    for (char32_t& c : cps) c = UpperOf(c, turkic);
    return Utf8Encode(cps);
}

std::string Utf8ToUpperFirst(std::string_view text, bool turkic) {
    if (text.empty()) return {};
    const auto b = static_cast<unsigned char>(text[0]);
    const size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    if (length > text.size()) return std::string(text);
    std::u32string first = Utf8Decode(text.substr(0, length));
    if (first.size() != 1 || first[0] == 0xFFFD) return std::string(text);
    // The tail is cut at the old byte length, since the new capital may differ in size: Turkish
    // "i" grows from one byte to two.
    return Utf8Encode(std::u32string(1, UpperOf(first[0], turkic))) + std::string(text.substr(length));
}

}  // namespace tavik
