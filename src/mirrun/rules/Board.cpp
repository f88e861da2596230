#include "mirrun/rules/Board.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "mirrun/rules/HexBoardExtensions.h"

namespace tavik::mirrun {

namespace {
// Board cells are looked up through a dense table over their bounding box; a grid whose cells
// spread over more positions than this is refused instead of allocating without bound.
constexpr int64_t kMaxBoxArea = int64_t{1} << 22;
}  // namespace

// ---- BoardCell ----

void BoardCell::SetCell(std::shared_ptr<Cell> cell) {
    if (!cell) {
        engine::Log::Error(
            engine::Format("BoardCell.SetCell: cell is null at {0}", HexBoardExtensions::ToString(_index)));
        return;
    }
    _cell = std::move(cell);
    std::shared_ptr<Cell> keep = _cell;  // a listener may complete this board cell again
    OnConnectCell.Invoke(*keep);
}

void BoardCell::Complete() {
    if (!_cell) return;
    std::shared_ptr<Cell> cell = _cell;
    cell->Complete();
    // A listener that put another cell here keeps it.
    if (_cell == cell) _cell.reset();
}

// ---- BoardLine ----

bool BoardLine::IsComplete() const {
    for (const BoardCell* c : _cells)
        if (c->IsFree()) return false;
    return true;
}

void BoardLine::Complete() const {
    for (BoardCell* c : _cells) c->Complete();
}

void BoardLine::PrintDebug() const {
    std::string text;
    for (const BoardCell* c : _cells) text += engine::Format("{0}:{1}    ", c->Index().x, c->Index().y);
    engine::Log::Error(text);
}

// ---- Board ----

Board::Board(const HexBoardConfig& config) {
    const std::vector<engine::Vec2Int> indexes =
        config.GetIndexesForNames({std::string(BoardConfig::FillName), std::string(BoardConfig::TestName)});
    if (!indexes.empty()) {
        int64_t minX = indexes.front().x, maxX = minX, minY = indexes.front().y, maxY = minY;
        for (engine::Vec2Int i : indexes) {
            minX = std::min<int64_t>(minX, i.x);
            maxX = std::max<int64_t>(maxX, i.x);
            minY = std::min<int64_t>(minY, i.y);
            maxY = std::max<int64_t>(maxY, i.y);
        }
        const int64_t w = maxX - minX + 1;
        const int64_t h = maxY - minY + 1;
        if (w * h > kMaxBoxArea) {
            engine::Log::Error(engine::Format(
                "Board: the grid spreads over {0} x {1} positions, more than {2}; the board is empty", w, h,
                kMaxBoxArea));
            return;
        }
        _min = {static_cast<int32_t>(minX), static_cast<int32_t>(minY)};
        _boxSize = {static_cast<int32_t>(w), static_cast<int32_t>(h)};
        _slots.assign(static_cast<size_t>(w * h), -1);
    }
    _cells.reserve(indexes.size());
    for (engine::Vec2Int index : indexes) {
        const int64_t slot = int64_t{index.x - _min.x} * _boxSize.y + (index.y - _min.y);
        _slots[static_cast<size_t>(slot)] = static_cast<int32_t>(_cells.size());
        _cells.push_back(std::make_shared<BoardCell>(index));
    }
    InitTest(config);
    InitLines();
}

void Board::InitTest(const HexBoardConfig& config) {
    for (engine::Vec2Int index : config.GetIndexesForName(BoardConfig::TestName))
        if (BoardCell* cell = GetCell(index)) cell->SetCell(Cell::Create());
}

void Board::InitLines() {
    GetLines(HexBoardExtensions::DirectionRU, HexBoardExtensions::DirectionLD);
    GetLines(HexBoardExtensions::DirectionLU, HexBoardExtensions::DirectionRD);
    GetLines(HexBoardExtensions::DirectionU, HexBoardExtensions::DirectionD);
}

void Board::GetLines(engine::Vec2Int directionA, engine::Vec2Int directionB) {
    // runOf[slot of a cell] = the run that holds it. Walking from a cell in both directions of an
    // axis covers its whole run, so a cell met again in grid order is found in its run at once.
    std::vector<int32_t> runOf(_cells.size(), -1);
    std::vector<std::vector<int32_t>> runs;
    auto isBoardCell = [this](engine::Vec2Int i) { return FindSlot(i.x, i.y) >= 0; };
    for (size_t p = 0; p < _cells.size(); ++p) {
        int32_t run = runOf[p];
        if (run < 0) {
            run = static_cast<int32_t>(runs.size());
            runs.push_back({static_cast<int32_t>(p)});
            runOf[p] = run;
        }
        for (engine::Vec2Int direction : {directionA, directionB}) {
            for (engine::Vec2Int index :
                 HexBoardExtensions::GetLineIndexes(_cells[p]->Index(), isBoardCell, direction)) {
                const int32_t slot = FindSlot(index.x, index.y);
                if (runOf[static_cast<size_t>(slot)] == run) continue;
                runOf[static_cast<size_t>(slot)] = run;
                runs[static_cast<size_t>(run)].push_back(slot);
            }
        }
    }
    for (const std::vector<int32_t>& run : runs) {
        BoardLine line;
        for (int32_t slot : run) line.AddedCell(_cells[static_cast<size_t>(slot)].get());
        _lines.push_back(std::move(line));
    }
}

int32_t Board::FindSlot(int64_t x, int64_t y) const {
    const int64_t dx = x - _min.x;
    const int64_t dy = y - _min.y;
    if (dx < 0 || dy < 0 || dx >= _boxSize.x || dy >= _boxSize.y) return -1;
    return _slots[static_cast<size_t>(dx * _boxSize.y + dy)];
}

BoardCell* Board::GetCell(engine::Vec2Int index) const {
    const int32_t slot = FindSlot(index.x, index.y);
    return slot < 0 ? nullptr : _cells[static_cast<size_t>(slot)].get();
}

BoardCell* Board::GetBoardCell(engine::Vec2 cellSize, engine::Vec2 position) const {
    return GetCell(HexBoardExtensions::GetCellIndexInt(cellSize, position, 0.f));
}

std::vector<BoardCell*> Board::GetSelectedBoardCells(const Figure& figure) const {
    std::vector<BoardCell*> result;
    const IFigureView* view = figure.View();
    if (!view) {
        engine::Log::Warning(
            engine::Format("Board.GetSelectedBoardCells: figure {0} has no view", figure.Id()));
        return result;
    }
    const engine::Vec2 cellSize = view->GetCellSize();
    const std::vector<engine::Vec2> positions = view->GetCellsPositions();
    size_t count = positions.size();
    if (count != figure.Cells().size()) {
        // Pairing a position with the wrong cell would put cells where the player did not see them.
        engine::Log::Error(
            engine::Format("Board.GetSelectedBoardCells: figure {0} view gives {1} positions for {2} cells",
                           figure.Id(), positions.size(), figure.Cells().size()));
        count = std::min(count, figure.Cells().size());
    }
    if (count == 0) return result;

    // Every cell rounded on its own can land in another shape when a centre lies on the border
    // between two cells (the rounding of each column and row goes its own way there). So the
    // figure is moved by one offset: each cell's own rounding, and its neighbours, propose where
    // the first cell goes, and the proposal whose cells lie nearest to the positions wins; among
    // equally near ones (a tie on a border) the one that sits better on the board.
    auto distance2 = [cellSize](engine::Vec2 position, int64_t x, int64_t y) {
        const engine::Vec2 centre = HexBoardExtensions::GetCellPosition(
            cellSize, {static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)),
                       static_cast<int32_t>(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX))});
        const double dx = static_cast<double>(position.x) - centre.x;
        const double dy = static_cast<double>(position.y) - centre.y;
        return dx * dx + dy * dy;
    };
    // How well the cells of a proposal sit on the board: a free cell counts 2, a taken one 1.
    auto boardFit = [&](engine::Vec2Int start) {
        const std::vector<engine::Vec2Int>& offsets = figure.CellOffsetsAt(start.x);
        int fit = 0;
        for (size_t k = 0; k < count; ++k) {
            const int32_t slot = FindSlot(int64_t{start.x} + offsets[k].x, int64_t{start.y} + offsets[k].y);
            if (slot >= 0) fit += _cells[static_cast<size_t>(slot)]->IsFree() ? 2 : 1;
        }
        return fit;
    };
    // Proposals within this much of the nearest are ties (centres on a border between cells);
    // the one that sits better on the board wins those.
    const double tieRoom =
        1e-6 * (static_cast<double>(cellSize.x) * cellSize.x + static_cast<double>(cellSize.y) * cellSize.y) *
        static_cast<double>(count);
    bool found = false;
    engine::Vec2Int best{};
    double bestCost = 0.0;
    int bestFit = 0;
    for (size_t i = 0; i < count; ++i) {
        const engine::Vec2Int own = HexBoardExtensions::GetCellIndexInt(cellSize, positions[i], 0.f);
        // The column offset is the same for both parities; the row offset follows the column.
        const int64_t sx = int64_t{own.x} - figure.CellOffsetsAt(0)[i].x;
        const int64_t sy = int64_t{own.y} - figure.CellOffsetsAt(sx)[i].y;
        // The neighbours of the proposal too: on a border the other side is as near.
        for (int64_t ny = sy - 1; ny <= sy + 1; ++ny) {
            for (int64_t nx = sx - 1; nx <= sx + 1; ++nx) {
                if (nx < INT32_MIN || nx > INT32_MAX || ny < INT32_MIN || ny > INT32_MAX) continue;
                const engine::Vec2Int start{static_cast<int32_t>(nx), static_cast<int32_t>(ny)};
                const std::vector<engine::Vec2Int>& offsets = figure.CellOffsetsAt(start.x);
                double cost = 0.0;
                for (size_t k = 0; k < count; ++k)
                    cost += distance2(positions[k], int64_t{start.x} + offsets[k].x,
                                      int64_t{start.y} + offsets[k].y);
                if (!std::isfinite(cost)) continue;
                if (found && cost > bestCost + tieRoom) continue;
                const int fit = boardFit(start);
                if (!found || cost < bestCost - tieRoom || fit > bestFit) {
                    found = true;
                    best = start;
                    bestCost = cost;
                    bestFit = fit;
                }
            }
        }
    }
    if (!found) return result;
    const std::vector<engine::Vec2Int>& offsets = figure.CellOffsetsAt(best.x);
    result.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const int64_t x = int64_t{best.x} + offsets[i].x;
        const int64_t y = int64_t{best.y} + offsets[i].y;
        const int32_t slot = FindSlot(x, y);
        if (slot < 0) continue;
        // The centre must lie over that board cell's hexagon (its border included, with a little
        // room for rounding): a cell drawn elsewhere (its view is gone, or the view does not draw
        // the figure's shape) is over no board cell of the shape. The hexagon has its corners at
        // (+-w/2, 0) and (+-w/4, +-h/2): near the middle row it is wider than the 0.75 w column
        // step, so a centre just past half a column is still over it.
        const engine::Vec2 centre =
            HexBoardExtensions::GetCellPosition(cellSize, {static_cast<int32_t>(x), static_cast<int32_t>(y)});
        constexpr float kRoom = 1.001f;
        const float dx = std::abs(positions[i].x - centre.x);
        const float dy = std::abs(positions[i].y - centre.y);
        const float halfWidth =
            cellSize.x * 0.5f - (cellSize.y > 0.f ? dy * cellSize.x / (2.f * cellSize.y) : 0.f);
        if (!(dy <= cellSize.y * 0.5f * kRoom) || !(dx <= halfWidth * kRoom + cellSize.x * (kRoom - 1.f)))
            continue;
        result.push_back(_cells[static_cast<size_t>(slot)].get());
    }
    return result;
}

bool Board::IsFigureShape(const Figure& figure, const std::vector<BoardCell*>& cells) {
    const auto& figureCells = figure.Cells();
    if (cells.empty() || cells.size() != figureCells.size()) return false;
    const engine::Vec2Int start = cells.front()->Index();
    const std::vector<engine::Vec2Int>& offsets = figure.CellOffsetsAt(start.x);
    for (size_t i = 0; i < cells.size(); ++i)
        if (int64_t{cells[i]->Index().x} != int64_t{start.x} + offsets[i].x ||
            int64_t{cells[i]->Index().y} != int64_t{start.y} + offsets[i].y)
            return false;
    return true;
}

void Board::CheckFigure(Figure& figure) {
    const std::shared_ptr<Figure> keep = figure.weak_from_this().lock();
    OnCheckFigure.Invoke(figure);
    for (const auto& cell : _cells) cell->SetSelected(false);
    for (BoardCell* cell : GetSelectedBoardCells(figure)) cell->SetSelected(true);
    RefreshCells();
}

void Board::ResetCells(bool needRefresh) {
    for (const auto& cell : _cells) cell->SetSelected(false);
    if (needRefresh) RefreshCells();
}

void Board::RefreshCells() {
    for (const auto& cell : _cells) cell->RefreshSelected();
}

bool Board::TryAddedFigure(Figure& figure) {
    const std::shared_ptr<Figure> keep = figure.weak_from_this().lock();
    const std::vector<std::shared_ptr<Cell>> figureCells = figure.Cells();
    // A figure without cells would "fit" anywhere without taking a cell.
    if (figureCells.empty()) return false;
    const std::vector<BoardCell*> cells = GetSelectedBoardCells(figure);
    if (cells.size() != figureCells.size()) return false;
    for (const BoardCell* cell : cells)
        if (!cell->IsFree()) return false;
    // Two figure cells over one board cell (a view whose cell size does not match the board's)
    // would lose one of them.
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = i + 1; j < cells.size(); ++j)
            if (cells[i] == cells[j]) return false;
    // Never another shape than the figure's own.
    if (!IsFigureShape(figure, cells)) {
        engine::Log::Error(
            engine::Format("Board.TryAddedFigure: figure {0} maps to another shape; refused", figure.Id()));
        return false;
    }
    for (size_t i = 0; i < cells.size(); ++i) cells[i]->SetCell(figureCells[i]);
    figure.Destroy();
    CheckCompleteLines();
    return true;
}

void Board::CheckCompleteLines() {
    std::vector<const BoardLine*> complete;
    for (const BoardLine& line : _lines)
        if (line.IsComplete()) complete.push_back(&line);
    if (complete.empty()) {
        OnNotCompleteLines.Invoke();
        return;
    }
    OnCompleteLines.Invoke(complete);
    for (const BoardLine* line : complete) line->Complete();
}

bool Board::IsCanAddFigureForCell(engine::Vec2Int start, const Figure& figure) const {
    const std::vector<engine::Vec2Int>& offsets = figure.CellOffsetsAt(start.x);
    for (engine::Vec2Int d : offsets) {
        const int32_t slot = FindSlot(int64_t{start.x} + d.x, int64_t{start.y} + d.y);
        if (slot < 0 || !_cells[static_cast<size_t>(slot)]->IsFree()) return false;
    }
    return !offsets.empty();
}

bool Board::IsCanAddFigure(const Figure& figure) const {
    for (const auto& cell : _cells)
        if (IsCanAddFigureForCell(cell->Index(), figure)) return true;
    return false;
}

void Board::Clear() {
    for (const auto& cell : _cells) cell->Complete();
}

}  // namespace tavik::mirrun
