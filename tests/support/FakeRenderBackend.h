#pragma once
// The render backend of the tests: no window, fixed picture sizes and text metrics, so layout comes
// out the same on every machine. Header only (engine/render alone), so every suite can use it.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace testsupport {

class FakeRenderBackend : public engine::IRenderBackend {
public:
    // A picture whose path contains `pathPart` has `size` (the first rule that matches wins).
    struct PictureRule {
        std::string pathPart;
        engine::Vec2Int size;
    };

    // Pictures are `pictureSize` unless a rule matches; an empty path is {0, 0}. A line of text is
    // half a font size wide per byte and `lineHeight` font sizes high, its ascent one font size.
    explicit FakeRenderBackend(engine::Vec2Int pictureSize = {64, 64}, std::vector<PictureRule> rules = {},
                               float lineHeight = 1.25f)
        : _pictureSize(pictureSize), _rules(std::move(rules)), _lineHeight(lineHeight) {}

    engine::Vec2Int TextureSize(std::string_view path) override {
        if (path.empty()) return {0, 0};
        for (const PictureRule& r : _rules)
            if (path.find(r.pathPart) != std::string_view::npos) return r.size;
        return _pictureSize;
    }
    TextMetrics MeasureText(std::string_view, float fontSize, std::string_view utf8) override {
        ++measureCalls;
        return TextMetrics{static_cast<float>(utf8.size()) * fontSize * 0.5f, fontSize * _lineHeight,
                           fontSize};
    }

    int measureCalls = 0;  // how often MeasureText ran

private:
    engine::Vec2Int _pictureSize;
    std::vector<PictureRule> _rules;
    float _lineHeight;
};

}  // namespace testsupport
