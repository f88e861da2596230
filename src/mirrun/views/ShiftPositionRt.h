#pragma once
// ShiftPositionRt: lifts the dragged figure away from the finger, gradually. While running, each
// frame after all other updates (LateUpdate) the offset moves from where it is towards
// AddedPosition by at most Speed x frame time, and the rectangle's anchored position becomes the
// start position plus the offset. Units: the parent rectangle's local units.
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

namespace tavik::mirrun {

class ShiftPositionRt final : public engine::Component {
public:
    engine::Vec2 AddedPosition{0.f, 0.f};  // the full lift offset
    float Speed = 50.f;                    // units per second

    // Offset back to (0, 0), running; the start position is the current anchored position.
    void Run();
    // Stops where it is (the rectangle stays where it was last drawn).
    void Finish();
    // The start position becomes the rectangle's current anchored position.
    void RefreshStartPosition();
    // While running: the rectangle's anchored position becomes the start position plus the
    // offset reached so far, at once (a figure moved and released within one frame is dropped
    // where it is drawn, lifted, not at the finger).
    void ApplyOffset();

    bool IsRun() const { return _isRun; }
    engine::Vec2 CurrentAddedPosition() const { return _currentAddedPosition; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::RectTransform* Rt();

    engine::Ref<engine::RectTransform> _rt;
    bool _isRun = false;
    engine::Vec2 _currentAddedPosition{};
    engine::Vec2 _startPosition{};
};

}  // namespace tavik::mirrun
