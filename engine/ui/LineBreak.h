#pragma once
// Line breaking of one paragraph (no '\n') into lines that fit a width, for Text.
//
// Where a line may break:
// - after a space (the spaces at a line's end are dropped): Latin, Greek, Cyrillic, Korean words;
// - between two characters where either is Chinese or Japanese (ideographs, kana, the CJK marks
//   and full-width forms), since those texts have no spaces, except
//   - before a character that must not start a line: closing brackets and quotes, the ideographic
//     comma and full stop, other closing marks (！？：；，．) and ASCII .,!?:;), the small kana,
//     the prolonged sound mark ー and the iteration marks;
//   - after a character that must not end a line: opening brackets and quotes;
//   - inside a katakana word (between two katakana, ー included: "ドラッグ" stays whole).
// A piece with no break in it that is wider than the width is split between characters, at
// least one a line.
//
// Balance: when the text takes two lines or more, the lines are laid out again at the smallest
// width that still gives the same number of lines, so the last line is not left with a single
// short word or character ("it.", "标。") while the lines above are full.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Width of a run of text (the same units as `width`).
using MeasureFunction = std::function<float(std::string_view)>;

std::vector<std::string> BreakParagraph(std::string_view text, float width, const MeasureFunction& measure,
                                        bool balance = true);

}  // namespace engine
