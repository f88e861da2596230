#include "engine/ui/LineBreak.h"

#include <algorithm>

#include "engine/base/Utf8.h"

namespace engine {

namespace {

struct Char {
    char32_t code = 0;
    size_t begin = 0;  // bytes in the paragraph
    size_t end = 0;
};

// The code points of `text` with their byte ranges; a malformed byte is a character of its own
// (its code is the byte's value).
std::vector<Char> Decode(std::string_view text) {
    std::vector<Char> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8CharLength(text, i);
        const char32_t code = length == 1 ? static_cast<unsigned char>(text[i]) : Utf8CharAt(text, i);
        out.push_back(Char{code, i, i + length});
        i += length;
    }
    return out;
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

bool IsKatakana(char32_t c) {
    return (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC || (c >= 0xFF66 && c <= 0xFF9F);
}

// Chinese and Japanese: the texts broken between characters.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF)     // radicals
           || (c >= 0x3000 && c <= 0x303F)  // CJK marks and brackets
           || (c >= 0x3040 && c <= 0x30FF)  // kana
           || (c >= 0x31F0 && c <= 0x31FF)  // small katakana extensions
           || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF)  // full-width forms
           || (c >= 0x20000 && c <= 0x2FFFF);
}

bool IsNoLineStart(char32_t c) {
    static constexpr char32_t kMarks[] = {
        // closing brackets and quotes
        U')', U']', U'}', U'\u00BB', U'\u2019', U'\u201D', U'\u3009', U'\u300B', U'\u300D', U'\u300F',
        U'\u3011', U'\u3015', U'\u3017', U'\u3019', U'\u301F', U'\uFF09', U'\uFF3D', U'\uFF5D', U'\uFF60',
        U'\uFF63',
        // stops, commas and other closing marks
        U'.', U',', U'!', U'?', U':', U';', U'%', U'\u3001', U'\u3002', U'\u30FB', U'\uFF01', U'\uFF0C',
        U'\uFF0E', U'\uFF1A', U'\uFF1B', U'\uFF1F', U'\uFF05', U'\uFF5E', U'\u2026', U'\u2025',
        // the prolonged sound mark and the iteration marks
        U'\u30FC', U'\u3005', U'\u303B', U'\u309D', U'\u309E', U'\u30FD', U'\u30FE',
        // small kana
        U'\u3041', U'\u3043', U'\u3045', U'\u3047', U'\u3049', U'\u3063', U'\u3083', U'\u3085', U'\u3087',
        U'\u308E', U'\u3095', U'\u3096', U'\u30A1', U'\u30A3', U'\u30A5', U'\u30A7', U'\u30A9', U'\u30C3',
        U'\u30E3', U'\u30E5', U'\u30E7', U'\u30EE', U'\u30F5', U'\u30F6'};
    return std::find(std::begin(kMarks), std::end(kMarks), c) != std::end(kMarks) ||
           (c >= 0x31F0 && c <= 0x31FF);
}

bool IsNoLineEnd(char32_t c) {
    static constexpr char32_t kMarks[] = {U'(',      U'[',      U'{',      U'\u00AB', U'\u2018',
                                          U'\u201C', U'\u3008', U'\u300A', U'\u300C', U'\u300E',
                                          U'\u3010', U'\u3014', U'\u3016', U'\u3018', U'\u301D',
                                          U'\uFF08', U'\uFF3B', U'\uFF5B', U'\uFF5F', U'\uFF62'};
    return std::find(std::begin(kMarks), std::end(kMarks), c) != std::end(kMarks);
}

// Whether a line may break between chars[i - 1] and chars[i] (the break after a space is decided
// where the space is).
bool CanBreakBefore(const std::vector<Char>& chars, size_t i) {
    const char32_t before = chars[i - 1].code, here = chars[i].code;
    if (IsSpace(here)) return false;
    if (IsSpace(before)) return true;
    if (IsNoLineStart(here) || IsNoLineEnd(before)) return false;
    if (IsKatakana(before) && IsKatakana(here)) return false;
    return IsCjk(before) || IsCjk(here);
}

// A piece of the paragraph between two break places: its text and, apart, the spaces after it
// (drawn between pieces on one line, dropped at a line's end).
struct Piece {
    std::string_view text;
    std::string_view spaces;
};

std::vector<Piece> Pieces(std::string_view text, const std::vector<Char>& chars) {
    std::vector<Piece> out;
    size_t start = 0;  // index into chars; leading spaces stay with the first piece
    while (start < chars.size()) {
        size_t end = start + 1;
        while (end < chars.size() && !CanBreakBefore(chars, end)) ++end;
        // chars[start, end) is a piece with its trailing spaces.
        size_t textEnd = end;
        while (textEnd > start + 1 && IsSpace(chars[textEnd - 1].code)) --textEnd;
        const size_t b = chars[start].begin, m = chars[textEnd - 1].end, e = chars[end - 1].end;
        out.push_back(Piece{text.substr(b, m - b), text.substr(m, e - m)});
        start = end;
    }
    return out;
}

std::vector<std::string> Greedy(std::string_view text, const std::vector<Char>& chars,
                                const std::vector<Piece>& pieces, float width,
                                const MeasureFunction& measure) {
    std::vector<std::string> lines;
    std::string line, pending;  // pending: the spaces after the line's last piece
    for (const Piece& p : pieces) {
        std::string candidate = line.empty() ? std::string(p.text) : line + pending + std::string(p.text);
        if (line.empty() || measure(candidate) <= width) {
            line = std::move(candidate);
            pending = std::string(p.spaces);
            if (measure(line) <= width) continue;
        } else {
            lines.push_back(std::move(line));
            line = std::string(p.text);
            pending = std::string(p.spaces);
            if (measure(line) <= width) continue;
        }
        // A piece wider than the line (alone on it): split between characters, at least one a line.
        line.clear();
        const size_t base = static_cast<size_t>(p.text.data() - text.data());
        size_t k = 0;
        while (k < chars.size() && chars[k].begin < base) ++k;
        for (; k < chars.size() && chars[k].end <= base + p.text.size(); ++k) {
            const std::string_view one = text.substr(chars[k].begin, chars[k].end - chars[k].begin);
            std::string next = line + std::string(one);
            if (!line.empty() && measure(next) > width) {
                lines.push_back(std::move(line));
                line = std::string(one);
            } else {
                line = std::move(next);
            }
        }
    }
    if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace

std::vector<std::string> BreakParagraph(std::string_view text, float width, const MeasureFunction& measure,
                                        bool balance) {
    if (text.empty() || !(width > 0.f) || measure(text) <= width) return {std::string(text)};
    const std::vector<Char> chars = Decode(text);
    const std::vector<Piece> pieces = Pieces(text, chars);
    std::vector<std::string> lines = Greedy(text, chars, pieces, width, measure);
    if (!balance || lines.size() < 2) return lines;
    // The narrowest width with as many lines: no line can be narrower than the widest piece.
    float low = 0.f;
    for (const Piece& p : pieces) low = std::max(low, std::min(measure(p.text), width));
    float high = width;
    std::vector<std::string> best = lines;
    for (int step = 0; step < 12 && high - low > 0.5f; ++step) {
        const float middle = (low + high) * 0.5f;
        std::vector<std::string> tried = Greedy(text, chars, pieces, middle, measure);
        if (tried.size() <= lines.size()) {
            high = middle;
            best = std::move(tried);
        } else {
            low = middle;
        }
    }
    return best;
}

}  // namespace engine
