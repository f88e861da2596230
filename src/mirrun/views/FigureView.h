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
#include <utility>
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

    // Keys and gamepads (FigureKeyControl): the touch of a finger without a pointer, through the same
    // figure events, so the round moves, lights, places and refuses the figure as for a drag.
    // BeginKeyTouch picks the figure up as a press does (the round moves it onto the board), with no
    // lift (no finger hides it) and drawn see-through (KeyAlpha), so the lit cells under it show;
    // false when it does not take touches now or a finger holds it. While key-held, fingers are
    // ignored.
    static constexpr float KeyAlpha = 0.45f;
    bool BeginKeyTouch();
    // Aims the key-held figure: its cell `cell` (an index into the figure's cells, in its final
    // layout) goes to `position` in its parent's cell space (the board's), gliding there over
    // `duration` seconds (0: at once). The board lights the cells a drop would take.
    void MoveKeyTouch(size_t cell, engine::Vec2 position, float duration);
    // Drops the key-held figure where it is aimed (a glide still running ends first), as a release.
    void EndKeyTouch();
    // Puts the key-held figure back: released where it was picked up, off the board, so the round
    // takes it back to the pocket. The return is not a refused drop (TakePutBack).
    void CancelKeyTouch();
    bool IsKeyTouched() const { return _keyTouch; }
    // Whether the figure's last return to the pocket was a put-back (then forgotten).
    bool TakePutBack() { return std::exchange(_putBack, false); }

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
    void SetKeyLook(bool keyHeld);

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
    bool _keyTouch = false;                       // held by the keys, not a finger
    bool _putBack = false;
    engine::Vec2 _keyHome{};  // world position it was picked up at
};

}  // namespace tavik::mirrun
