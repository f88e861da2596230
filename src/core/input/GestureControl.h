#pragma once
// GestureControl: a TouchWidget that recognises a four-way swipe. The swipe is judged on the last
// movement step of the touch (not the distance from the press): when that step is at least
// `_distanceSensetive` long (local rectangle units), OnSwipe is raised at the end of the touch with
// (1, 0) / (-1, 0) when |x| > |y|, else (0, 1) / (0, -1) (equal |x| and |y| are judged on y).
// A touch without any movement step raises nothing.
#include "core/input/TouchWidget.h"

namespace tavik {

class GestureControl : public TouchWidget {
public:
    engine::Event<engine::Vec2Int> OnSwipe;

    float DistanceSensetive() const { return _distanceSensetive; }
    void SetDistanceSensetive(float distance) { _distanceSensetive = distance; }

    // Screen pixels -> local coordinates of `transform` (the element's own when null).
    engine::Vec2 ConvertPosInRt(engine::Vec2 screenPosition, engine::RectTransform* transform = nullptr) {
        return ConvertPosToTransform(screenPosition, transform);
    }

protected:
    void OnTouchedBegan(engine::PointerEventData& e) override;
    void OnTouchedMoved(engine::PointerEventData& e) override;
    void OnTouchedEnded(engine::PointerEventData& e) override;

    float _distanceSensetive = 5.f;
    engine::Vec2 _startPosition;
    engine::Vec2 _force;
};

}  // namespace tavik
