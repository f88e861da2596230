#pragma once
// RectTransform: the position, size, rotation and scale of every game object (its first component).
//
// Units are canvas units, y up. A rectangle is placed in its parent's rectangle: the anchors
// (AnchorMin, AnchorMax, 0..1 of the parent's size) give a reference region, SizeDelta is the size
// beyond the anchors' span, Pivot (0..1 of its own size) is the point that AnchoredPosition places
// relative to the anchors' reference point, and LocalScale / LocalRotation (degrees counter-clockwise
// about z) act about the pivot. A root object's parent rectangle is the whole canvas (0, 0) to
// canvas size, so world positions are canvas units from the canvas's lower-left corner.
// World values are cached and recomputed lazily after any change of this transform or an
// ancestor.
#include <array>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

class Canvas;

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Matrix2D {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Matrix2D operator*(const Matrix2D& o) const;  // this after o
    Matrix2D Inverse() const;                     // identity when singular
    static Matrix2D TRS(Vec2 translation, float degrees, Vec2 scale);
};

class RectTransform final : public Component {
public:
    RectTransform() { AddKind(kKindTransform); }
    enum class Axis { Horizontal, Vertical };

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 AnchoredPosition() const { return _anchoredPosition; }
    Vec2 SizeDelta() const { return _sizeDelta; }
    Vec2 LocalScale() const { return _localScale; }
    float LocalRotation() const { return _localRotation; }

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetLocalScale(Vec2 v);
    void SetLocalScale(float uniform) { SetLocalScale(Vec2{uniform, uniform}); }
    void SetLocalRotation(float degrees);
    // Makes the rectangle `size` large along `axis` whatever the anchors (adjusts SizeDelta).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetSize(Vec2 size);  // both axes
    // Anchors and pivot together, a common preset: stretch to fill the parent with zero offsets.
    void StretchToParent();

    // Local rectangle relative to the pivot: x = -pivot.x * width, size = (width, height).
    Rect GetRect() const;
    Vec2 Size() const {
        Rect r = GetRect();
        return {r.w, r.h};
    }
    // The pivot in the parent's local space (the parent's pivot is its origin).
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 p);
    // The pivot in world (canvas) units.
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 p);
    float WorldRotation() const;  // degrees
    Vec2 LossyScale() const;      // world scale, ignoring skew
    // World corners of the rectangle: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(std::array<Vec2, 4>& out) const;
    // The world rectangle's axis-aligned bounds.
    Rect WorldBounds() const;

    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }
    const Matrix2D& LocalToWorld() const;
    Matrix2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    // True when the world point lies inside this rectangle.
    bool ContainsWorldPoint(Vec2 world) const;

    // Screen pixels (y up) <-> this rectangle's local space, through the canvas scale. Returns false
    // when the transform is degenerate (a zero scale).
    bool ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const;
    static Vec2 ScreenToWorld(Vec2 screen);
    static Vec2 WorldToScreen(Vec2 world);

    // Tree (the same as on the game object).
    RectTransform* GetParent() const;
    size_t ChildCount() const;
    RectTransform* GetChild(size_t index) const;
    void SetParent(RectTransform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // The nearest Canvas on this object or above, or null.
    Canvas* GetCanvas() const;

    // Increases whenever the world rectangle may have changed (this or an ancestor); for caches.
    uint64_t GeometryVersion() const;

    // Engine use: marks this subtree's cached world values stale.
    void MarkDirty();

private:
    friend class GameObject;
    void Recompute() const;
    Rect ParentRect() const;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition;
    Vec2 _sizeDelta{100.f, 100.f};
    Vec2 _localScale{1.f, 1.f};
    float _localRotation = 0.f;

    mutable bool _dirty = true;
    mutable uint64_t _version = 0;
    mutable Matrix2D _world;
    mutable Rect _rect;
};

}  // namespace engine
