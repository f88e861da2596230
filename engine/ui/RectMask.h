#pragma once
// RectMask: clips everything below its object (not itself) to its rectangle shrunk by `padding`
// (local units: left, bottom, right, top). Nested masks intersect. Clipping is by axis-aligned
// world rectangle (a rotated mask clips to its bounds). Input outside the clip does not reach
// elements below it.
#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

class RectMask final : public Component {
public:
    RectMask() { AddKind(kKindRectMask); }
    struct Padding {
        float left = 0.f, bottom = 0.f, right = 0.f, top = 0.f;
    };
    Padding padding;

    // The world rectangle children are clipped to.
    Rect ClipRect() const;
};

// Intersection of two rectangles; zero size when they do not overlap.
Rect IntersectRects(const Rect& a, const Rect& b);

}  // namespace engine
