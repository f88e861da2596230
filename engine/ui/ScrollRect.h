#pragma once
// ScrollRect: drags its `content` inside its viewport (the `viewport` rectangle, or its own) along
// the enabled axes, keeps it inside the viewport (Clamped; Unrestricted lets it go anywhere), and
// keeps it moving after release with inertia that decays by decelerationRate per second (real time).
// NormalizedPosition: 0 = left / bottom edge of the content in view, 1 = right / top.
#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/input/PointerEvents.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    void SetContent(RectTransform* content) { _content = content; }
    RectTransform* GetContent() const { return _content.Get(); }
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    RectTransform* GetViewport() const;

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second

    Vec2 Velocity() const { return _velocity; }
    void SetVelocity(Vec2 v) { _velocity = v; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);

    // Raised with the normalized position whenever the content moved.
    Event<Vec2>& OnValueChanged() { return _onValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    // Content and view bounds in the viewport's local space.
    bool Bounds(Rect& content, Rect& view);
    Vec2 ClampOffset(Vec2 delta);
    void SetContentPosition(Vec2 anchored);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    Vec2 _velocity;
    bool _dragging = false;
    int32_t _dragPointer = 0;
    Vec2 _pointerStart;
    Vec2 _contentStart;
    Vec2 _prevPosition;
    bool _hasPrev = false;
    Event<Vec2> _onValueChanged;
};

}  // namespace engine
