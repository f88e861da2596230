#pragma once
// One cell of a figure, and the target mark a cell may carry.
//
// Ownership: cells and targets are always held by std::shared_ptr (create them with Create). A
// figure holds its cells; when the figure is placed, the board cells hold them too, and the figure
// cell lives until the last holder lets go, so a view or an event listener that keeps one (via
// shared_from_this / weak_from_this) never sees it dangle.
#include <cstdint>
#include <memory>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "mirrun/rules/ViewInterfaces.h"

namespace tavik::mirrun {

class Target : public std::enable_shared_from_this<Target> {
    struct Key {};

public:
    Target(Key, int32_t id) : _id(id) {}
    static std::shared_ptr<Target> Create(int32_t id) { return std::make_shared<Target>(Key{}, id); }

    // The kind of target; matches a task id of the round.
    int32_t Id() const { return _id; }
    ITargetView* View() const { return _view; }
    void SetView(ITargetView* view) { _view = view; }
    // Asks the view to fly to the task display; nothing without a view.
    void MoveTo(ITaskView& taskView);

private:
    int32_t _id = 0;
    ITargetView* _view = nullptr;
};

class Cell : public std::enable_shared_from_this<Cell> {
    struct Key {};

public:
    explicit Cell(Key, engine::Vec2Int index = {}) : _index(index) {}
    static std::shared_ptr<Cell> Create(engine::Vec2Int index = {}) {
        return std::make_shared<Cell>(Key{}, index);
    }

    // Position in its figure's grid ((0, 0) for the cells a board starts with).
    engine::Vec2Int Index() const { return _index; }
    // The serial number of the figure the cell came with (0 for the cells a board starts with);
    // the views pick the cell's picture with it, on the board as in the figure.
    int32_t FigureId() const { return _figureId; }
    void SetFigureId(int32_t id) { _figureId = id; }
    ICellView* View() const { return _view; }
    void SetView(ICellView* view) { _view = view; }
    // The target mark, or nullptr.
    Target* GetTarget() const { return _target.get(); }
    const std::shared_ptr<Target>& GetTargetPtr() const { return _target; }
    // Gives the cell a new target of that kind (replacing any it had).
    void AddedTarget(int32_t targetId) { _target = Target::Create(targetId); }
    // Raises OnComplete: the cell is being removed from the board.
    void Complete() { OnComplete.Invoke(); }

    // Raised when the cell is removed from the board (line completion or Board::Clear).
    engine::Event<> OnComplete;

private:
    engine::Vec2Int _index;
    int32_t _figureId = 0;
    ICellView* _view = nullptr;
    std::shared_ptr<Target> _target;
};

}  // namespace tavik::mirrun
