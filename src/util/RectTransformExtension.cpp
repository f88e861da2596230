/*
 * Computes uniform scales that fit one rectangle in another, and sizes a container to its
 * children. The ResizeIn calls narrow down to ResizeRTinRT, which takes its number from FitScale
 * and then sets or tweens the scale. ResizeForContent is separate: it measures the children, moves
 * them and resizes the container, without touching scales.
 */
#include "util/RectTransformExtension.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"

namespace tavik {

engine::Vec2 RectTransformExtension::ResizeInParent(engine::RectTransform* current, float minScale,
                                                    float maxScale, float animationDuration) {
    if (!current) return {1.f, 1.f};
    return ResizeInRT(current, current->GetParent(), minScale, maxScale, animationDuration);
}

engine::Vec2 RectTransformExtension::ResizeInRT(engine::RectTransform* current, engine::RectTransform* parent,
                                                float minScale, float maxScale, float animationDuration) {
    return ResizeRTinRT(current, parent, minScale, maxScale, animationDuration);
}

float RectTransformExtension::FitScale(engine::Vec2 currentSize, engine::Vec2 parentSize, float minScale,
                                       float maxScale) {
    // Infinity stands for no limit yet, so an axis with no extent leaves it as it is. A 200 x 100
    // rectangle in a 100 x 100 parent gives min(0.5, 1) = 0.5, which a minScale of 0.6 would raise
    // to 0.6.
    float s = std::numeric_limits<float>::infinity();
    if (currentSize.x > 0.f) s = std::min(s, parentSize.x / currentSize.x);
    if (currentSize.y > 0.f) s = std::min(s, parentSize.y / currentSize.y);
    if (!std::isfinite(s)) s = maxScale;
    // std::clamp is undefined when its low bound exceeds its high one, so with reversed limits
    // minScale wins.
    if (maxScale < minScale) maxScale = minScale;
    return std::clamp(s, minScale, maxScale);
}

engine::Vec2 RectTransformExtension::ResizeRTinRT(engine::RectTransform* current,
                                                  engine::RectTransform* parent, float minScale,
                                                  float maxScale, float animationDuration) {
    if (!current || !parent) return {1.f, 1.f};
    const float s = FitScale(current->Size(), parent->Size(), minScale, maxScale);
    // A scale tween still running would keep writing its own values over the new scale.
    engine::Tweens::Kill(current);
    if (animationDuration <= 0.f)
        current->SetLocalScale(s);
    else
        engine::Tweens::ScaleTo(current, s, animationDuration);
    return {s, s};
}

engine::Vec2 RectTransformExtension::ResizeForContent(engine::RectTransform* rt) {
    if (!rt) return {};
    const size_t n = rt->ChildCount();
    if (n == 0) {
        rt->SetSize({0.f, 0.f});
        return {};
    }
    // Each edge starts at the far opposite extreme, so the first child replaces all four.
    float left = std::numeric_limits<float>::max(), bottom = left;
    float right = std::numeric_limits<float>::lowest(), top = right;
    for (size_t i = 0; i < n; ++i) {
        const engine::RectTransform* c = rt->GetChild(i);
        const engine::Vec2 p = c->AnchoredPosition(), s = c->Size(), pv = c->Pivot();
        // The pivot divides the size around the position: a child at x = 10, 40 wide with pivot
        // 0.5, spans -10 to 30. Alone it gives a shift of 10 and a container width of 40.
        left = std::min(left, p.x - s.x * pv.x);
        right = std::max(right, p.x + s.x * (1.f - pv.x));
        bottom = std::min(bottom, p.y - s.y * pv.y);
        top = std::max(top, p.y + s.y * (1.f - pv.y));
    }
    const engine::Vec2 shift{-left, -bottom};
    // Children already starting at (0, 0) are not written again.
    if (shift.x != 0.f || shift.y != 0.f) {
        for (size_t i = 0; i < n; ++i) {
            engine::RectTransform* c = rt->GetChild(i);
            c->SetAnchoredPosition(c->AnchoredPosition() + shift);
        }
    }
    rt->SetSize({right - left, top - bottom});
    return shift;
}

}  // namespace tavik
