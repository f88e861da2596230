#pragma once
// What the puzzle model needs of its views. The views layer implements these; the rules never
// include a view header.
//
// Lifetime: a model object refers to its view by a plain, non-owning pointer set with SetView. A
// view that goes away before its model object calls SetView(nullptr) on it (in its OnDestroy);
// the model checks for nullptr before every use.
#include <vector>

#include "engine/base/Math.h"

namespace tavik::mirrun {

// The picture of a figure while it is in the pocket or dragged over the board.
class IFigureView {
public:
    virtual ~IFigureView() = default;
    // Size (w, h) of one figure cell picture; equal to the size of a board cell while dragged.
    virtual engine::Vec2 GetCellSize() const = 0;
    // For each figure cell, in the order of Figure::Cells, the centre of its picture in the
    // board's cell space (where board cell (x, y) has its centre at
    // HexBoardExtensions::GetCellPosition(cellSize, (x, y))).
    virtual std::vector<engine::Vec2> GetCellsPositions() const = 0;
    // Destroys the view object together with whatever is still inside it. The figure forgets the
    // view right after this call.
    virtual void Destroy() = 0;
};

// The picture of one figure cell. It subscribes to Cell::OnComplete itself.
class ICellView {
public:
    virtual ~ICellView() = default;
};

// The picture of one board cell. It subscribes to BoardCell::OnRefreshSelected / OnConnectCell.
class IBoardCellView {
public:
    virtual ~IBoardCellView() = default;
};

// The display of one task of a level round (the place collected targets fly to).
class ITaskView {
public:
    virtual ~ITaskView() = default;
};

// The mark of a target on a cell.
class ITargetView {
public:
    virtual ~ITargetView() = default;
    // Starts the flight of the mark to the task display.
    virtual void MoveTo(ITaskView& taskView) = 0;
};

}  // namespace tavik::mirrun
