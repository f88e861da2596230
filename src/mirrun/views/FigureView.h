#pragma once
// FigureView: one figure in the pocket or dragged over the board. A touch element that follows
// the finger (with the lift of ShiftPositionRt) and reports its cell positions to the board.
//
// Lifetime: created by the pocket view when its figure enters the pocket; destroyed when the
// figure is placed (its cell views have moved into the board by then) or with the scene. Keeps
// a weak reference to the figure and clears the figure's view registration when destroyed.
//
// Conventions: the figure's rectangle has its pivot at the centre and its anchors at the parent's
// lower-left corner; cell views follow SetCellConvention (mirrun/views/HexCellObjects.h).
#include <memory>
#include <vector>

#include "core/input/TouchWidget.h"
#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/tween/Tween.h"
#include "mirrun/rules/Figure.h"

namespace engine {
class RectTransform;
}

namespace tavik::mirrun {

class CellView;
class MirrunGameConfig;
class ShiftPositionRt;

// Marks a rectangle as the board's cell space: Origin is where board-cell-space (0, 0) lies,
// measured from the rectangle's lower-left corner (the shift its content got when it was fitted).
class BoardCellSpace final : public engine::Component {
public:
    engine::Vec2 Origin{};
};

class FigureView final : public TouchWidget, public IFigureView {
public:
    static constexpr float ScaleDuration = 0.3f;  // grow to board size / shrink to pocket size

    // Scene references: the cell template with its size, and the lift on this object.
    void SetParts(engine::Prefab cellTemplate, engine::Vec2 cellSize, ShiftPositionRt* shift);

    void Init(Figure& figure, const MirrunGameConfig& config);
    // Stops the running animations, moves under `parent` keeping the world position, rotation
    // and scale, draws on top of its siblings and animates the local scale to 1 over 0.3 s.
    void SetParent(engine::RectTransform* parent);
    // Stops a running position animation; animates there over `duration` seconds when > 0,
    // otherwise jumps.
    void SetAnchoredPosition(engine::Vec2 position, float animationDuration);

    // IFigureView
    engine::Vec2 GetCellSize() const override { return _cellSize; }
    // The centre of every cell view in the figure's final layout (unscaled, around the figure's
    // pivot as drawn now, whatever the grow animation is doing), in the order of the figure's
    // cells, in the parent's cell space (the board's cell space while the parent is the board's
    // cell rectangle).
    std::vector<engine::Vec2> GetCellsPositions() const override;
    void Destroy() override;

    Figure* GetFigure() const { return _figure.lock().get(); }
    const std::vector<engine::Ref<CellView>>& CellViews() const { return _cellsViews; }
    ShiftPositionRt* GetShift() const { return _shiftPositionRt.Get(); }
    bool IsMoving() const { return _tweenerPosition.IsActive(); }
    bool IsScaling() const { return _tweenerScale.IsActive(); }

protected:
    void OnTouchedBegan(engine::PointerEventData& e) override;
    void OnTouchedMoved(engine::PointerEventData& e) override;
    void OnTouchedEnded(engine::PointerEventData& e) override;
    void OnTouchedCancel(engine::PointerEventData& e) override;
    // While dragged: when the drawn cells moved since the board last looked (the finger moved, the
    // lift or the growth to board size is running), the figure reports a move again, so the lit
    // board cells are always those a drop would take. Runs after the lift's LateUpdate (the lift is
    // added to the figure's object first).
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void EndTouch();
    void PlaceAtWorld(engine::Vec2 world);

    engine::Prefab _cellTemplate;
    engine::Vec2 _cellSize{160.f, 139.f};
    engine::Ref<ShiftPositionRt> _shiftPositionRt;
    std::weak_ptr<Figure> _figure;
    engine::Tween _tweenerScale;
    engine::Tween _tweenerPosition;
    std::vector<engine::Ref<CellView>> _cellsViews;
    bool _touching = false;
    engine::Vec2 _finger{};                       // world position of the last touch event
    std::vector<engine::Vec2> _checkedPositions;  // cell positions the board last looked at
};

}  // namespace tavik::mirrun
