/*
 * Scrolls content by changing its anchored position, from pointer drags, inertia or a normalized
 * position. Bounds measures content and view in the viewport's space, ClampOffset turns a proposed
 * move into a correction, and SetContentPosition applies the result and raises the change event.
 * Drag handlers position the content directly, while LateUpdate samples its speed during the drag
 * and uses that speed after release. Both phases share _velocity, _dragging and the previous
 * position.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

RectTransform* ScrollRect::GetViewport() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return GetTransform();
}

bool ScrollRect::Bounds(Rect& content, Rect& view) {
    RectTransform* c = _content.Get();
    RectTransform* v = GetViewport();
    if (!c || !v) return false;
    view = v->GetRect();
    // Content corners in the viewport's space.
    std::array<Vec2, 4> corners;
    // Going through world corners takes the content's own scale and rotation into account; the
    // min/max loop then boxes them in viewport space.
    c->GetWorldCorners(corners);
    Matrix2D inv = v->WorldToLocal();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : corners) {
        Vec2 q = inv.Apply(p);
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    content = Rect{x0, y0, x1 - x0, y1 - y0};
    // Content smaller than the view counts as view-sized, anchored at its pivot, so it stays put.
    Vec2 pivot = c->Pivot();
    // Widening splits the missing width by the pivot: content 100 wide in a view of 300 with pivot
    // 0.5 grows by 200 and its left edge moves 100 to the left.
    if (content.w < view.w) {
        float grow = view.w - content.w;
        content.x -= grow * pivot.x;
        content.w = view.w;
    }
    if (content.h < view.h) {
        float grow = view.h - content.h;
        content.y -= grow * (1.f - pivot.y);
        content.h = view.h;
    }
    return true;
}

// How far content moved by `delta` (viewport units) must be pushed back to stay inside the view.
Vec2 ScrollRect::ClampOffset(Vec2 delta) {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Rect content, view;
    if (!Bounds(content, view)) return offset;
    if (horizontal) {
        float minX = content.x + delta.x, maxX = content.x + content.w + delta.x;
        // Bounds made the content at least as wide as the view, so at most one edge can be inside
        // it. With the view at 0 to 300 and content at 0 to 500, a delta of 20 puts the left edge
        // at 20 and gives an offset of -20.
        if (minX > view.x)
            offset.x = view.x - minX;
        else if (maxX < view.x + view.w)
            offset.x = view.x + view.w - maxX;
    }
    if (vertical) {
        float minY = content.y + delta.y, maxY = content.y + content.h + delta.y;
        if (maxY < view.y + view.h)
            offset.y = view.y + view.h - maxY;
        else if (minY > view.y)
            offset.y = view.y - minY;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 anchored) {
    RectTransform* c = _content.Get();
    if (!c) return;
    Vec2 current = c->AnchoredPosition();
    // A disabled axis keeps its current value, whichever caller asked for the move.
    if (!horizontal) anchored.x = current.x;
    if (!vertical) anchored.y = current.y;
    // Listeners are not called when nothing moved, for example when a drag pushes against an edge.
    if (anchored == current) return;
    c->SetAnchoredPosition(anchored);
    _onValueChanged(NormalizedPosition());
}

// Viewport units per content anchored unit are taken as 1: content is a direct child of the
// viewport in every layout this engine builds (as scroll lists are usually set up).
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = _content.Get();
    if (!c || !IsActiveAndEnabled()) return;
    Vec2 local;
    // A viewport with a collapsed transform cannot map the pointer, so no drag begins.
    if (!GetViewport()->ScreenPointToLocalPoint(e.position, local)) return;
    _dragging = true;
    _dragPointer = e.pointerId;
    _pointerStart = local;
    // Pointer and content positions are captured together; OnDrag measures from this pair.
    _contentStart = c->AnchoredPosition();
    // Grabbing content that is still gliding stops it.
    _velocity = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = _content.Get();
    // The pointer that began the drag controls it; events from other pointers are ignored.
    if (!_dragging || e.pointerId != _dragPointer || !c) return;
    Vec2 local;
    if (!GetViewport()->ScreenPointToLocalPoint(e.position, local)) return;
    // Measured from the start of the drag, not from the last event, so rounding does not build up.
    // After overshooting an edge by 20 units, the pointer must come back those 20 before the
    // content follows again.
    Vec2 target = _contentStart + (local - _pointerStart);
    Vec2 delta = target - c->AnchoredPosition();
    if (!horizontal) delta.x = 0.f;
    if (!vertical) delta.y = 0.f;
    Vec2 offset = ClampOffset(delta);
    SetContentPosition(c->AnchoredPosition() + delta + offset);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    // _velocity is left in place, and LateUpdate carries on with it if inertia is set.
    if (e.pointerId == _dragPointer) _dragging = false;
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {};
    // Keeps the first frame after enabling from computing a speed against an outdated position.
    _hasPrev = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = _content.Get();
    if (!c) return;
    float dt = Time::UnscaledDeltaTime();
    Vec2 pos = c->AnchoredPosition();
    if (!_dragging && dt > 0.f) {
        if (inertia && (_velocity.x != 0.f || _velocity.y != 0.f)) {
            // Raising the rate to the elapsed time makes the decay independent of frame rate:
            // 0.135 over 0.5 s keeps about 0.367, so 1000 becomes 367.
            float keep = std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
            _velocity = _velocity * keep;
            // Exponential decay does not reach zero by itself, so speeds below 1 unit per second
            // are cut off.
            if (std::fabs(_velocity.x) < 1.f) _velocity.x = 0.f;
            if (std::fabs(_velocity.y) < 1.f) _velocity.y = 0.f;
            Vec2 step = _velocity * dt;
            if (!horizontal) step.x = 0.f;
            if (!vertical) step.y = 0.f;
            Vec2 offset = ClampOffset(step);
            // A correction means an edge was hit, which ends the glide on that axis while the
            // other goes on.
            if (offset.x != 0.f) _velocity.x = 0.f;
            if (offset.y != 0.f) _velocity.y = 0.f;
            SetContentPosition(pos + step + offset);
        } else if (!inertia) {
            _velocity = {};
        }
        // Content that shrank or moved by code is brought back into view.
        Vec2 fix = ClampOffset({});
        if (fix.x != 0.f || fix.y != 0.f) SetContentPosition(c->AnchoredPosition() + fix);
    }
    if (_dragging && inertia && dt > 0.f && _hasPrev) {
        // Speed comes from the content's actual movement, so pushing against an edge adds none.
        // Moving 10 units in 0.02 s is 500; the blend factor is 0.2, so a velocity of 0 becomes
        // 100. The factor is capped at 1 for frames longer than 0.1 s.
        Vec2 v = (pos - _prevPosition) / dt;
        _velocity = Vec2::Lerp(_velocity, v, std::min(1.f, dt * 10.f));
    }
    // Read again because the code above may have moved the content since pos was taken.
    _prevPosition = c->AnchoredPosition();
    _hasPrev = true;
}

Vec2 ScrollRect::NormalizedPosition() {
    Rect content, view;
    if (!Bounds(content, view)) return {};
    Vec2 n;
    float spanX = content.w - view.w, spanY = content.h - view.h;
    // A view at 0 to 300 over content at -50 to 450 gives 50 / 200 = 0.25. With nothing to scroll
    // the value is 0, which also avoids dividing by zero.
    n.x = spanX > 0.f ? (view.x - content.x) / spanX : 0.f;
    n.y = spanY > 0.f ? (view.y - content.y) / spanY : 0.f;
    return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    RectTransform* c = _content.Get();
    Rect content, view;
    if (!c || !Bounds(content, view)) return;
    p.x = std::clamp(p.x, 0.f, 1.f);
    p.y = std::clamp(p.y, 0.f, 1.f);
    Vec2 now = NormalizedPosition();
    float spanX = content.w - view.w, spanY = content.h - view.h;
    // The sign is negative because content moves left or down as the value rises: going from 0.25
    // to 0.75 over a span of 200 moves it by -100. Velocity is not reset, so a running glide
    // continues from there.
    Vec2 delta{spanX > 0.f ? -(p.x - now.x) * spanX : 0.f, spanY > 0.f ? -(p.y - now.y) * spanY : 0.f};
    SetContentPosition(c->AnchoredPosition() + delta);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalizedPosition({v, NormalizedPosition().y});
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalizedPosition({NormalizedPosition().x, v});
}

}  // namespace engine
