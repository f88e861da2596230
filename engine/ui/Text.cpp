/*
 * Lays out a string into lines, measures it and emits it as draw calls. Setters drop the cached
 * layout only when a value really changes, and the next query or draw rebuilds it through Layout,
 * which fills the lines, their widths and the line height together. Drawing and height queries
 * read that shared cache, so Layout has to run before they do. Shrinking is applied at draw time
 * as a scale on the cached numbers and never causes a new layout.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Utf8.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveWorld.h"
#include "engine/core/RectTransform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/LineBreak.h"

namespace engine {

namespace {

IRenderBackend* Backend() { return LiveWorld::RenderBackend(); }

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
    // NaN must not be stored: it compares unequal to itself, so the check below would drop the
    // layout on every call.
    if (!std::isfinite(size) || size < 0.f) size = 0.f;
    if (size == _fontSize) return;
    _fontSize = size;
    _layoutValid = false;
}

float Text::MeasureWidth(std::string_view line) const {
    if (line.empty()) return 0.f;
    if (IRenderBackend* b = Backend()) return b->MeasureText(_font, _fontSize, line).width;
    // At size 40, three characters measure 60, however many bytes they take.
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
    // The backend is part of the cache key, so lines measured with the fallback metric are redone
    // once a backend appears. Width counts only when wrapping.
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
    // The <= lets empty text or a trailing newline yield a last empty line: "a\n" gives "a" and
    // "".
    while (start <= all.size()) {
        size_t nl = all.find('\n', start);
        std::string_view para =
            all.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (!doWrap || width <= 0.f || MeasureWidth(para) <= width) {
            push(std::string(para));
        } else {
            for (std::string& line :
                 BreakParagraph(para, width, [this](std::string_view run) { return MeasureWidth(run); }))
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

// With a need of 100 and minShrink 0.7, a width of 80 gives 0.8, while 50 gives 0.7 and still
// overflows. The inner clamp keeps the lower bound at or below 1, which std::clamp requires.
float Text::FitScale() {
    if (!shrinkToFit || wrap) return 1.f;
    const float width = GetTransform()->GetRect().w;
    const float need = PreferredWidth();
    if (need <= width || need <= 0.f) return 1.f;
    return std::clamp(width / need, std::clamp(minShrink, 0.f, 1.f), 1.f);
}

float Text::PreferredHeight() {
    // Lines() also refreshes _layoutLineHeight, so it must come before the product below.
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
    // Lines, widths and line height scale with the drawn size (hinting aside, widths are linear).
    const float scale = FitScale();
    const float size = _fontSize * scale;
    float lh = _layoutLineHeight * lineSpacing * scale;
    float total = lh * static_cast<float>(_lines.size());
    int a = static_cast<int>(alignment);
    // Relies on the order of TextAnchor: LowerCenter is 7, giving row 2 and column 1.
    int row = a / 3, col = a % 3;
    // Local y grows upward and this is the block's upper edge. With r.y 0, height 100 and total
    // 60, the rows give 100, 80 and 60.
    float top = row == 0 ? r.y + r.h : (row == 1 ? r.y + r.h * 0.5f + total * 0.5f : r.y + total);
    const Matrix2D& m = rt->LocalToWorld();
    Vec2 ax = m.ApplyVector({1.f, 0.f}), ay = m.ApplyVector({0.f, 1.f});
    auto drawLines = [&](Vec2 offset, Color c) {
        for (size_t i = 0; i < _lines.size(); ++i) {
            if (_lines[i].empty()) continue;
            float lw = _lineWidths[i] * scale;
            float x = col == 0 ? r.x : (col == 1 ? r.x + (r.w - lw) * 0.5f : r.x + r.w - lw);
            float y = top - lh * static_cast<float>(i);
            // The offset is added before the transform, so shadow and outline turn and scale with
            // the element.
            ctx.AddText(_lines[i], _font, size, c, m.Apply(Vec2{x, y} + offset), ax, ay);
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
        // The diagonal copies use w / sqrt(2) per axis, so all eight lie at the same distance.
        const float w = outlineWidth, d = outlineWidth * 0.7071f;
        const Vec2 around[8] = {{w, 0.f}, {-w, 0.f}, {0.f, w}, {0.f, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        if (c.a > 0.f)
            for (Vec2 o : around) drawLines(o, c);
    }
    drawLines({0.f, 0.f}, color);
}

}  // namespace engine
