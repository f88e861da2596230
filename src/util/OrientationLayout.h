#pragma once
// OrientationLayout: one rectangle placement for a portrait canvas and another for a landscape
// one, for the rectangles of a screen that is laid out differently when the window is turned.
//
// The orientation is the canvas's (its reference resolution, which the scene's
// OrientationChanger switches): landscape when the reference is wider than it is tall. The
// component applies the matching placement of every rectangle it holds when it starts and
// whenever the orientation changes, before the frame's layout step, so a turned window never
// draws a frame with the other orientation's places. Rectangles that were destroyed are skipped.
//
// A placement is everything that decides where a rectangle lies in its parent: anchors, pivot,
// size beyond the anchors, anchored position and scale. `RectPlacement::Of` reads a rectangle's
// current one, so a template can build the portrait layout as usual, take it, and give only the
// landscape places.
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

namespace tavik {

struct RectPlacement {
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 sizeDelta{100.f, 100.f};
    engine::Vec2 anchoredPosition{};
    float scale = 1.f;

    static RectPlacement Of(const engine::RectTransform& rt);
    void ApplyTo(engine::RectTransform& rt) const;

    // Common shapes. A fixed `size` at `position` from the point `anchor` of the parent (0..1 on
    // each axis), with the pivot at the same point of the rectangle.
    static RectPlacement At(engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position = {});
    // Stretched over the parent between `min` and `max` (0..1), inset by `inset` units on each side.
    static RectPlacement Stretch(engine::Vec2 min = {0.f, 0.f}, engine::Vec2 max = {1.f, 1.f},
                                 float inset = 0.f);
};

class OrientationLayout final : public engine::Component {
public:
    // Adds a rectangle with its two placements; the current orientation's is applied at once.
    void Add(engine::RectTransform* rt, const RectPlacement& portrait, const RectPlacement& landscape);
    // Adds a rectangle whose portrait placement is the one it has now.
    void AddLandscape(engine::RectTransform* rt, const RectPlacement& landscape);

    // The canvas's orientation now.
    static bool IsLandscape();
    // The orientation last applied.
    bool AppliedLandscape() const { return _landscape; }
    // Applies the current orientation's placements now, whether it changed or not.
    void Apply();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    struct Entry {
        engine::Ref<engine::RectTransform> rt;
        RectPlacement portrait;
        RectPlacement landscape;
    };
    std::vector<Entry> _entries;
    bool _landscape = false;
    bool _applied = false;
};

// FitInArea: scales its own rectangle down, around its pivot, so that it (or the `content`
// rectangle below it, when given) fits inside the `area` rectangle (its parent when none) less
// `margin` on each side: 1 when it fits, never larger. A column of buttons that grows (a button
// shown or added) stays inside the place the screen keeps for it; a menu whose panel is taller
// than a landscape screen is drawn smaller. Checked before each frame's layout step, after the
// sizes of the frame before.
class FitInArea final : public engine::Component {
public:
    void SetArea(engine::RectTransform* area, engine::Vec2 margin = {},
                 engine::RectTransform* content = nullptr);

protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::RectTransform> _area;
    engine::Ref<engine::RectTransform> _content;
    bool _hasContent = false;
    engine::Vec2 _margin;
};

}  // namespace tavik
