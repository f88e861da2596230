#pragma once
// The playing field: board cells, straight lines, hover marking, drops, line clearing and the fit
// test. Keeps no score and no round state; the round listens to its events.
//
// Ownership:
// - The board owns its board cells (std::shared_ptr, so a view may keep a weak_ptr and outlive
//   the board safely) and its lines. Both are built once by the constructor and never change, so
//   a BoardCell* or BoardLine* is valid for the board's whole life.
// - A board cell holds the figure cell lying on it (shared with the figure that brought it).
// - The board is neither copyable nor movable (cells and lines point into it).
// - The figures list inherited from FiguresContainer stays empty: placed figures dissolve into
//   board cells.
//
// Events are raised synchronously; listeners run before the operation goes on, in subscription
// order. Arguments are references valid for the call.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "mirrun/rules/BoardConfig.h"
#include "mirrun/rules/Cell.h"
#include "mirrun/rules/Figure.h"
#include "mirrun/rules/ViewInterfaces.h"

namespace tavik::mirrun {

class BoardCell {
public:
    explicit BoardCell(engine::Vec2Int index) : _index(index) {}
    BoardCell(const BoardCell&) = delete;
    BoardCell& operator=(const BoardCell&) = delete;

    engine::Vec2Int Index() const { return _index; }
    // The figure cell lying here, or nullptr when the board cell is free.
    Cell* GetCell() const { return _cell.get(); }
    const std::shared_ptr<Cell>& GetCellPtr() const { return _cell; }
    bool IsFree() const { return _cell == nullptr; }
    bool IsSelected() const { return _isSelected; }

    // Puts a figure cell here and raises OnConnectCell(cell). A null cell is logged and ignored.
    void SetCell(std::shared_ptr<Cell> cell);
    // Sets the selection flag without reporting it.
    void SetSelected(bool isSelected) { _isSelected = isSelected; }
    // Raises OnRefreshSelected with the flag (changed or not).
    void RefreshSelected() { OnRefreshSelected.Invoke(_isSelected); }
    // When a figure cell lies here: raises that cell's OnComplete, then frees this board cell.
    // Raises nothing on the board cell itself.
    void Complete();

    IBoardCellView* View() const { return _view; }
    void SetView(IBoardCellView* view) { _view = view; }

    engine::Event<bool> OnRefreshSelected;  // reports the selection flag
    engine::Event<Cell&> OnConnectCell;     // a figure cell has been put here

private:
    engine::Vec2Int _index;
    bool _isSelected = false;
    std::shared_ptr<Cell> _cell;
    IBoardCellView* _view = nullptr;
};

// A maximal unbroken run of board cells along one axis, in line order (increasing column on the
// diagonals, increasing row on a column).
class BoardLine {
public:
    // Appends a board cell; nullptr is ignored.
    void AddedCell(BoardCell* cell) {
        if (cell) _cells.push_back(cell);
    }
    const std::vector<BoardCell*>& Cells() const { return _cells; }
    int32_t Lenght() const { return static_cast<int32_t>(_cells.size()); }
    // True when every cell of the line holds a figure cell.
    bool IsComplete() const;
    // Completes each board cell in line order.
    void Complete() const;
    // One error-level line of "{column}:{row}    " per cell.
    void PrintDebug() const;

private:
    std::vector<BoardCell*> _cells;  // owned by the board
};

class Board : public FiguresContainer {
public:
    // Builds a board cell for every "fill" or "test" position of the grid (grid order), puts a
    // plain cell on every "test" position, and builds the lines of the three axes.
    explicit Board(const HexBoardConfig& config);
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Every board cell in grid order (column by column, bottom to top). The list never changes.
    const std::vector<std::shared_ptr<BoardCell>>& Cells() const { return _cells; }
    // Every line: the RU/LD diagonals, then the LU/RD diagonals, then the columns.
    const std::vector<BoardLine>& Lines() const { return _lines; }
    // The board cell with that index, or nullptr. Constant time.
    BoardCell* GetCell(engine::Vec2Int index) const;

    // Hover check, on every movement of a dragged figure: raises OnCheckFigure, clears every
    // selection flag silently, flags the board cells under the figure's cells (free or not), then
    // reports the flag of every board cell in grid order.
    void CheckFigure(Figure& figure);
    // Clears every selection flag; with needRefresh, then reports every flag.
    void ResetCells(bool needRefresh);
    // Drop: places the figure when every one of its cells lies over a distinct free board cell.
    // Then each figure cell goes onto its board cell (OnConnectCell), the figure's view is
    // destroyed and completed lines are announced and cleared. Gives false and changes nothing
    // otherwise.
    bool TryAddedFigure(Figure& figure);
    // True when the figure, with its first cell on some board cell, would fit (first success in
    // grid order). False for a figure without cells and for a board without cells.
    bool IsCanAddFigure(const Figure& figure) const;
    // Completes every board cell in grid order; raises no line event.
    void Clear();

    engine::Event<Figure&> OnCheckFigure;  // start of every hover check
    // A drop completed at least one line; raised before the lines are cleared, cells still occupied.
    engine::Event<const std::vector<const BoardLine*>&> OnCompleteLines;
    engine::Event<> OnNotCompleteLines;  // a drop completed no line

    // Steps of the operations above, public so the round, the views and tests can rely on them.
    // The board cells under the figure's cell centres, in figure cell order; centres over no
    // board cell contribute nothing. The cells always keep the figure's shape: the whole figure
    // is moved by one grid offset (the one whose cells lie nearest to the centres), so a centre
    // on the border between two cells cannot bend it.
    std::vector<BoardCell*> GetSelectedBoardCells(const Figure& figure) const;
    // True when `cells` are the figure's cells moved by one grid offset (with the shift of an odd
    // number of columns), in figure cell order.
    static bool IsFigureShape(const Figure& figure, const std::vector<BoardCell*>& cells);
    // The board cell under a position of the board's cell space for a cell size, or nullptr.
    BoardCell* GetBoardCell(engine::Vec2 cellSize, engine::Vec2 position) const;
    // Reports the flag of every board cell in grid order.
    void RefreshCells();
    // Announces and clears the completed lines, or raises OnNotCompleteLines.
    void CheckCompleteLines();
    // True when the figure fits with its first cell on `start`.
    bool IsCanAddFigureForCell(engine::Vec2Int start, const Figure& figure) const;
    // True when the absolute value is odd.
    static bool IsOdd(int64_t value) { return value % 2 != 0; }

private:
    void InitTest(const HexBoardConfig& config);
    void InitLines();
    // The lines of one axis, walking from every cell in grid order in both directions.
    void GetLines(engine::Vec2Int directionA, engine::Vec2Int directionB);
    // Position of a board cell in _cells, or -1. Dense look-up over the bounding box of the cells.
    int32_t FindSlot(int64_t x, int64_t y) const;

    std::vector<std::shared_ptr<BoardCell>> _cells;
    std::vector<BoardLine> _lines;
    // Bounding box of the board cells and, for each of its positions, the slot in _cells or -1.
    engine::Vec2Int _min{0, 0};
    engine::Vec2Int _boxSize{0, 0};
    std::vector<int32_t> _slots;
};

}  // namespace tavik::mirrun
