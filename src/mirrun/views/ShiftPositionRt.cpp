/*
 * Adds a growing offset to a rectangle's anchored position. Run records the start position and
 * zeroes the offset, LateUpdate advances and applies it until Finish, and ApplyOffset reapplies it
 * without advancing.
 */
#include "mirrun/views/ShiftPositionRt.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"

namespace tavik::mirrun {

engine::RectTransform* ShiftPositionRt::Rt() {
    if (!_rt) _rt = GetTransform();
    return _rt.Get();
}

void ShiftPositionRt::OnEnable() { Rt(); }

void ShiftPositionRt::Run() {
    _currentAddedPosition = {};
    _isRun = true;
    RefreshStartPosition();
}

void ShiftPositionRt::Finish() { _isRun = false; }

void ShiftPositionRt::RefreshStartPosition() {
    // The position read here must not contain the offset yet, or the offset is added twice.
    if (engine::RectTransform* rt = Rt()) _startPosition = rt->AnchoredPosition();
}

void ShiftPositionRt::ApplyOffset() {
    if (!_isRun) return;
    if (engine::RectTransform* rt = Rt()) rt->SetAnchoredPosition(_startPosition + _currentAddedPosition);
}

void ShiftPositionRt::LateUpdate() {
    if (!_isRun) return;
    engine::RectTransform* rt = Rt();
    if (!rt) return;
    const engine::Vec2 rest = AddedPosition - _currentAddedPosition;
    const float distance = std::sqrt(rest.x * rest.x + rest.y * rest.y);
    // At Speed 2400 and 1/60 s a step is 40 units, so a 230-unit lift takes six frames, the last
    // one snapping to the end.
    const float step = Speed * engine::Time::DeltaTime();
    if (distance <= step || distance <= 0.f)
        _currentAddedPosition = AddedPosition;
    else
        _currentAddedPosition += rest * (step / distance);
    rt->SetAnchoredPosition(_startPosition + _currentAddedPosition);
}

}  // namespace tavik::mirrun
