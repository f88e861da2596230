/*
 * Tracks a touch in local coordinates and turns its last movement step into a swipe direction when
 * the touch ends.
 */
#include "core/input/GestureControl.h"

#include <cmath>

namespace tavik {

void GestureControl::OnTouchedBegan(engine::PointerEventData& e) {
    TouchWidget::OnTouchedBegan(e);
    _startPosition = ConvertPosInRt(e.position);
    _force = {};
}

void GestureControl::OnTouchedMoved(engine::PointerEventData& e) {
    TouchWidget::OnTouchedMoved(e);
    engine::Vec2 p = ConvertPosInRt(e.position);
    _force = p - _startPosition;
    // Moving the start along keeps only the newest step in _force: x going 0, 40, 42 leaves 2,
    // below the default threshold of 5, so no swipe.
    _startPosition = p;
}

void GestureControl::OnTouchedEnded(engine::PointerEventData& e) {
    TouchWidget::OnTouchedEnded(e);
    // No movement step means no swipe, even with a threshold of zero.
    if (_force == engine::Vec2{} || _force.Length() < _distanceSensetive) return;
    engine::Vec2Int direction;
    if (std::fabs(_force.x) > std::fabs(_force.y))
        direction = {_force.x > 0.f ? 1 : -1, 0};
    else
        direction = {0, _force.y > 0.f ? 1 : -1};
    OnSwipe.Invoke(direction);
}

}  // namespace tavik
