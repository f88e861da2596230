#pragma once
// Rectangle layout helpers: fitting a rectangle inside another by scale, and fitting a container
// around its children. Units are canvas units; scales are uniform (x == y).
#include "engine/base/Math.h"

namespace engine {
class RectTransform;
}

namespace tavik {

class RectTransformExtension {
public:
    // ResizeRTinRT(current, current's parent, ...). A rectangle without a parent keeps its scale
    // and gets (1, 1) back.
    static engine::Vec2 ResizeInParent(engine::RectTransform* current, float minScale, float maxScale,
                                       float animationDuration);
    static engine::Vec2 ResizeInRT(engine::RectTransform* current, engine::RectTransform* parent,
                                   float minScale, float maxScale, float animationDuration);
    // s = min(parent width / current width, parent height / current height), clamped to
    // [minScale, maxScale]; an axis where current has no extent does not limit s (both empty: s =
    // maxScale). Stops every running tween of `current`, then sets its scale to (s, s) at once when
    // animationDuration <= 0, else tweens it there over animationDuration seconds. Returns (s, s).
    static engine::Vec2 ResizeRTinRT(engine::RectTransform* current, engine::RectTransform* parent,
                                     float minScale, float maxScale, float animationDuration);
    // The scale ResizeRTinRT would apply for these sizes, without touching anything.
    static float FitScale(engine::Vec2 currentSize, engine::Vec2 parentSize, float minScale, float maxScale);

    // Bounding box of rt's children from their anchored positions, sizes and pivots; moves every
    // child by (-left, -bottom) and makes it rt's size. Without children the size becomes (0, 0).
    // Returns the shift applied to the children.
    static engine::Vec2 ResizeForContent(engine::RectTransform* rt);
};

}  // namespace tavik
