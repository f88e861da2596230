#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Utf8.h"
#include "engine/core/GameObject.h"
#include "engine/core/detail/World.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

IRenderBackend* Backend() {
    detail::World* w = detail::CurrentWorld();
    return w ? w->backend : nullptr;
}

// Characters that must not begin a line when a text without spaces (Chinese, Japanese) is broken
// between characters: closing marks and the small kana (a light form of the kinsoku rule).
bool IsNoLineStart(std::string_view utf8) {
    static constexpr std::string_view kMarks[] = {
        "\u3001", "\u3002", "\uFF0C", "\uFF0E", "\u30FB", "\uFF1A", "\uFF1B", "\uFF1F", "\uFF01", "\u30FC",
        "\uFF09", "\u300D", "\u300F", "\u3011", "\u3015", "\u3009", "\u300B", "\uFF5E", "\uFF05", "\u3041",
        "\u3043", "\u3045", "\u3047", "\u3049", "\u3063", "\u3083", "\u3085", "\u3087", "\u308E", "\u30A1",
        "\u30A3", "\u30A5", "\u30A7", "\u30A9", "\u30C3", "\u30E3", "\u30E5", "\u30E7", "\u30EE", "\u30F5",
        "\u30F6", "!",      "?",      ".",      ",",      ":",      ";",      ")"};
    for (std::string_view m : kMarks)
        if (utf8 == m) return true;
    return false;
}

}  // namespace

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _layoutValid = false;
}

void Text::SetFont(std::string font) {
    if (font == _font) return;
    _font = std::move(font);
    _layoutValid = false;
}

void Text::SetFontSize(float size) {
    if (!std::isfinite(size) || size < 0.f) size = 0.f;
    if (size == _fontSize) return;
    _fontSize = size;
    _layoutValid = false;
}

float Text::MeasureWidth(std::string_view line) const {
    if (line.empty()) return 0.f;
    if (IRenderBackend* b = Backend()) return b->MeasureText(_font, _fontSize, line).width;
    return 0.5f * _fontSize * static_cast<float>(Utf8CharCount(line));
}

float Text::LineHeight() const {
    if (IRenderBackend* b = Backend()) {
        float h = b->MeasureText(_font, _fontSize, "").lineHeight;
        if (h > 0.f) return h;
    }
    return 1.2f * _fontSize;
}

void Text::Layout(float width, bool doWrap) {
    const void* backend = Backend();
    if (_layoutValid && _layoutWrap == doWrap && _layoutBackend == backend &&
        (!doWrap || _layoutWidth == width))
        return;
    _layoutValid = true;
    _layoutWrap = doWrap;
    _layoutWidth = width;
    _layoutBackend = backend;
    _layoutLineHeight = LineHeight();
    _lines.clear();
    _lineWidths.clear();
    auto push = [&](std::string line) {
        _lineWidths.push_back(MeasureWidth(line));
        _lines.push_back(std::move(line));
    };
    std::string_view all = _text;
    size_t start = 0;
    while (start <= all.size()) {
        size_t nl = all.find('\n', start);
        std::string_view para =
            all.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (!doWrap || width <= 0.f || MeasureWidth(para) <= width) {
            push(std::string(para));
        } else {
            std::string line;
            size_t i = 0;
            while (i < para.size()) {
                size_t sp = para.find(' ', i);
                std::string_view word =
                    para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
                i = sp == std::string_view::npos ? para.size() : sp + 1;
                std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                if (MeasureWidth(candidate) <= width) {
                    line = std::move(candidate);
                    continue;
                }
                if (!line.empty()) {
                    push(std::move(line));
                    line.clear();
                }
                if (MeasureWidth(word) <= width) {
                    line = std::string(word);
                    continue;
                }
                // A word wider than the line: split between characters (at least one per line). A
                // closing mark or small kana is not left at the start of a line: the character
                // before it moves down with it.
                std::string piece;
                size_t lastLen = 0;  // bytes of the last character of `piece`
                for (size_t k = 0; k < word.size();) {
                    const size_t len = Utf8CharLength(word, k);
                    std::string next = piece + std::string(word.substr(k, len));
                    if (!piece.empty() && MeasureWidth(next) > width) {
                        std::string carried;
                        if (IsNoLineStart(word.substr(k, len)) && lastLen > 0 && lastLen < piece.size()) {
                            carried = piece.substr(piece.size() - lastLen);
                            piece.resize(piece.size() - lastLen);
                        }
                        push(std::move(piece));
                        piece = carried + std::string(word.substr(k, len));
                    } else {
                        piece = std::move(next);
                    }
                    lastLen = len;
                    k += len;
                }
                line = std::move(piece);
            }
            push(std::move(line));
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
}

const std::vector<std::string>& Text::Lines() {
    Layout(GetTransform()->GetRect().w, wrap);
    return _lines;
}

float Text::PreferredWidth() {
    float widest = 0.f;
    std::string_view all = _text;
    size_t start = 0;
    while (start <= all.size()) {
        size_t nl = all.find('\n', start);
        widest =
            std::max(widest, MeasureWidth(all.substr(
                                 start, nl == std::string_view::npos ? std::string_view::npos : nl - start)));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return widest;
}

float Text::PreferredHeight() {
    const auto& lines = Lines();
    if (_text.empty()) return 0.f;
    return static_cast<float>(lines.size()) * _layoutLineHeight * lineSpacing;
}

void Text::Populate(DrawContext& ctx) {
    if (_text.empty() || _fontSize <= 0.f) return;
    Color color = DrawColor(ctx);
    if (color.a <= 0.f) return;
    RectTransform* rt = GetTransform();
    Rect r = rt->GetRect();
    Layout(r.w, wrap);
    float lh = _layoutLineHeight * lineSpacing;
    float total = lh * static_cast<float>(_lines.size());
    int a = static_cast<int>(alignment);
    int row = a / 3, col = a % 3;
    float top = row == 0 ? r.y + r.h : (row == 1 ? r.y + r.h * 0.5f + total * 0.5f : r.y + total);
    const Matrix2D& m = rt->LocalToWorld();
    Vec2 ax = m.ApplyVector({1.f, 0.f}), ay = m.ApplyVector({0.f, 1.f});
    auto drawLines = [&](Vec2 offset, Color c) {
        for (size_t i = 0; i < _lines.size(); ++i) {
            if (_lines[i].empty()) continue;
            float lw = _lineWidths[i];
            float x = col == 0 ? r.x : (col == 1 ? r.x + (r.w - lw) * 0.5f : r.x + r.w - lw);
            float y = top - lh * static_cast<float>(i);
            ctx.AddText(_lines[i], _font, _fontSize, c, m.Apply(Vec2{x, y} + offset), ax, ay);
        }
    };
    if (shadowOffset.x != 0.f || shadowOffset.y != 0.f) {
        Color c = shadowColor;
        c.a *= color.a;
        if (c.a > 0.f) drawLines(shadowOffset, c);
    }
    if (outlineWidth > 0.f) {
        Color c = outlineColor;
        c.a *= color.a;
        const float w = outlineWidth, d = outlineWidth * 0.7071f;
        const Vec2 around[8] = {{w, 0.f}, {-w, 0.f}, {0.f, w}, {0.f, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        if (c.a > 0.f)
            for (Vec2 o : around) drawLines(o, c);
    }
    drawLines({0.f, 0.f}, color);
}

}  // namespace engine
