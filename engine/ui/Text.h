#pragma once
// Text: UTF-8 text in the element's rectangle, laid out with the render backend's font metrics
// (without a backend: a fixed metric of 0.5 em per character and a line height of 1.2 em, so tests
// need no fonts). Lines break at '\n' and, with wrap on, where engine/ui/LineBreak.h allows (spaces;
// between Chinese and Japanese characters but not before closing marks or inside a katakana word),
// balanced so the last line is not left with one short word. Overflowing text is drawn, not
// clipped (use a RectMask to clip), unless shrinkToFit draws a one-line text smaller.
// The layout is cached and redone only when the text, font, size or width changes.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

// Nine positions of a block inside a rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    Text() { AddKind(kKindText); }
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    const std::string& GetFont() const { return _font; }
    void SetFont(std::string font);  // a font name the backend knows; "" = default
    float GetFontSize() const { return _fontSize; }
    void SetFontSize(float size);
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.f;  // times the font's line height
    // A text that does not wrap and is wider than its rectangle is drawn smaller to fit it, down
    // to `minShrink` of its font size (narrower rectangles still overflow). Its minimum layout
    // width is its preferred width times `minShrink`, so a row may squeeze it that far.
    bool shrinkToFit = false;
    float minShrink = 0.7f;

    // Legibility over busy pictures. A shadow draws the lines once more, `shadowOffset` local units
    // away; an outline draws them eight times around, `outlineWidth` local units away. Both go
    // under the text, shadow first, and their alpha is multiplied by the text's drawn alpha.
    // Zero offset / width: none (the default).
    Vec2 shadowOffset{0.f, 0.f};
    Color shadowColor{0.f, 0.f, 0.f, 0.5f};
    float outlineWidth = 0.f;
    Color outlineColor{0.f, 0.f, 0.f, 1.f};

    // Width of the longest line without wrapping; height of the text wrapped in the current width.
    float PreferredWidth();
    float PreferredHeight();
    // The scale the text is drawn at in its current rectangle: 1, or less with shrinkToFit.
    float FitScale();
    // The lines as laid out for the current rectangle.
    const std::vector<std::string>& Lines();

    void Populate(DrawContext& ctx) override;

    // Width of one line and the line height at this element's font and size.
    float MeasureWidth(std::string_view line) const;
    float LineHeight() const;

private:
    void Layout(float width, bool doWrap);

    std::string _text;
    std::string _font;
    float _fontSize = 40.f;

    // Cache of the last layout.
    std::vector<std::string> _lines;
    std::vector<float> _lineWidths;
    bool _layoutValid = false;
    float _layoutWidth = -1.f;
    bool _layoutWrap = true;
    const void* _layoutBackend = nullptr;
    float _layoutLineHeight = 0.f;
};

}  // namespace engine
