/*
 * Turns a board into slot numbers and bit sets once, then answers move questions from those alone.
 * The constructor numbers the cells and records the lines through each; ShapeOf uses both tables
 * to work out, per figure shape, each placement and the lines it touches. Fits and Drop only read
 * these precomputed placements, so ShapeOf has to run first to supply the shape. The occupation
 * lives in the caller's FieldState, which lets one field serve many positions; after construction
 * only ShapeOf changes the field.
 */
#include "mirrun/rules/PlayField.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace tavik::mirrun {

PlayField::PlayField(const Board& board) {
    const auto& cells = board.Cells();
    if (cells.empty()) {
        _usable = true;
        return;
    }
    engine::Vec2Int max = cells.front()->Index();
    _min = max;
    for (const auto& bc : cells) {
        const engine::Vec2Int i = bc->Index();
        _min = {std::min(_min.x, i.x), std::min(_min.y, i.y)};
        max = {std::max(max.x, i.x), std::max(max.y, i.y)};
    }
    // Widened before subtracting, so far-apart indexes cannot overflow int. Columns 3 to 10 give
    // 10 - 3 + 1 = 8.
    const int64_t columns = int64_t{max.x} - _min.x + 1;
    const int64_t rows = int64_t{max.y} - _min.y + 1;
    if (columns * rows > CellSet::MaxCells) {
        engine::Log::Error(engine::Format(
            "PlayField: the board's cells spread over {0} x {1} positions, more than {2}; not usable",
            columns, rows, CellSet::MaxCells));
        // With zero columns SlotOf answers -1 for every index, and a height of one keeps IndexOf
        // from dividing by zero.
        _box = {0, 1};
        return;
    }
    _box = {static_cast<int32_t>(columns), static_cast<int32_t>(rows)};
    // Must be filled before the lines are read below, because SlotOf accepts only slots in _all.
    // SlotOfBox makes no such check, so it works here.
    for (const auto& bc : cells) _all.Add(SlotOfBox(bc->Index()));
    for (int s = 0; s < _box.x * _box.y; ++s) {
        const engine::Vec2Int i = IndexOf(s);
        // Parity comes from the board column, not the box column: if _min.x is 1, the box's first
        // column is odd.
        if (i.x & 1)
            _oddColumns.Add(s);
        else
            _evenColumns.Add(s);
        if (i.y < max.y) _notTop.Add(s);
        if (i.y > _min.y) _notBottom.Add(s);
    }

    // -1 marks a free entry; each line through a cell takes the first free one of its three.
    _linesOfCell.assign(static_cast<size_t>(_box.x * _box.y), {-1, -1, -1});
    for (const BoardLine& line : board.Lines()) {
        CellSet set;
        const auto id = static_cast<int16_t>(_lines.size());
        for (const BoardCell* bc : line.Cells()) {
            const int slot = SlotOf(bc->Index());
            set.Add(slot);
            for (int16_t& l : _linesOfCell[static_cast<size_t>(slot)])
                if (l < 0) {
                    l = id;
                    break;
                }
        }
        _lines.push_back(set);
    }
    _usable = true;
}

int PlayField::SlotOfBox(engine::Vec2Int index) const {
    return (index.x - _min.x) * _box.y + (index.y - _min.y);
}

int PlayField::SlotOf(engine::Vec2Int index) const {
    const int64_t dx = int64_t{index.x} - _min.x;
    const int64_t dy = int64_t{index.y} - _min.y;
    if (dx < 0 || dy < 0 || dx >= _box.x || dy >= _box.y) return -1;
    const int slot = static_cast<int>(dx * _box.y + dy);
    return _all.Has(slot) ? slot : -1;
}

int PlayField::Isolated(const CellSet& free, int& pairs) const {
    // The neighbours of a cell in slots (h = box height), as the layout puts them: the row above
    // and below (+-1), the same row of the next and previous column (+-h), and, for a cell in an
    // even column, the row below in both (+h - 1, -h - 1); for an odd column the row above
    // (+h + 1, -h + 1).
    const int h = _box.y;
    // Without the mask, the top row would see the next column's bottom cell, which is the next
    // slot, as its upper neighbour.
    const CellSet up = (free >> 1) & _notTop;  // cells whose upper neighbour is free
    const CellSet down = (free << 1) & _notBottom;
    const CellSet right = free >> h;
    const CellSet left = free << h;
    const CellSet evenRightDown = (free >> (h - 1)) & _evenColumns & _notBottom;
    const CellSet evenLeftDown = (free << (h + 1)) & _evenColumns & _notBottom;
    const CellSet oddRightUp = (free >> (h + 1)) & _oddColumns & _notTop;
    const CellSet oddLeftUp = (free << (h - 1)) & _oddColumns & _notTop;
    // Each pair once: from its lower cell upwards, from its left cell to the right.
    pairs = (free & up).Count() + (free & right).Count() + (free & evenRightDown).Count() +
            (free & oddRightUp).Count();
    const CellSet any = up | down | right | left | evenRightDown | evenLeftDown | oddRightUp | oddLeftUp;
    // Shifts to higher slots may leave bits outside the box; they do no harm, as the result is
    // only subtracted from free.
    return (free - any).Count();
}

// Ids are positions in _shapes and stay valid, but adding a shape may reallocate the vector, so a
// reference from Shape() must not be kept across this call.
int PlayField::ShapeOf(const Figure& figure) {
    const std::vector<engine::Vec2Int>& even = figure.CellOffsetsAt(0);
    const std::vector<engine::Vec2Int>& odd = figure.CellOffsetsAt(1);
    for (size_t id = 0; id < _shapes.size(); ++id)
        if (_shapes[id]._evenOffsets == even && _shapes[id]._oddOffsets == odd) return static_cast<int>(id);

    FieldShape shape;
    shape._cellCount = static_cast<int>(even.size());
    shape._evenOffsets = even;
    shape._oddOffsets = odd;
    shape._lineBegin.push_back(0);
    std::vector<int16_t> slots;
    // In slot order, which is the board's grid order.
    for (int s = 0; _usable && shape._cellCount > 0 && s < _box.x * _box.y; ++s) {
        if (!_all.Has(s)) continue;
        const engine::Vec2Int start = IndexOf(s);
        // The cells Board::IsCanAddFigureForCell checks for this start (the figure's one placement
        // function).
        const std::vector<engine::Vec2Int>& offsets = figure.CellOffsetsAt(start.x);
        FieldPlacement placement;
        placement.start = static_cast<int16_t>(s);
        slots.clear();
        for (engine::Vec2Int d : offsets) {
            const int slot = SlotOf({start.x + d.x, start.y + d.y});
            if (slot < 0) break;
            slots.push_back(static_cast<int16_t>(slot));
            placement.cells.Add(slot);
        }
        // A cell off the board ended the loop early, leaving fewer slots than offsets.
        if (slots.size() != offsets.size()) continue;
        shape._placements.push_back(placement);
        shape._slots.insert(shape._slots.end(), slots.begin(), slots.end());
        // Duplicates are looked for only from here on, since other placements may list the same
        // line. A repeat within one placement would make Drop count that line twice.
        const size_t linesFrom = shape._lines.size();
        for (int16_t slot : slots)
            for (int16_t line : _linesOfCell[static_cast<size_t>(slot)]) {
                if (line < 0) continue;
                if (std::find(shape._lines.begin() + static_cast<std::ptrdiff_t>(linesFrom),
                              shape._lines.end(), line) == shape._lines.end())
                    shape._lines.push_back(line);
            }
        shape._lineBegin.push_back(static_cast<uint32_t>(shape._lines.size()));
    }
    _shapes.push_back(std::move(shape));
    return static_cast<int>(_shapes.size()) - 1;
}

bool PlayField::Fits(int shape, const CellSet& filled) const {
    for (const FieldPlacement& p : Shape(shape).Placements())
        if (!p.cells.Intersects(filled)) return true;
    return false;
}

// Clearing waits until every line is tested, because crossing lines share cells. If one cell
// completes two crossing lines of 5, lines is 2, 9 cells are cleared and a target on the crossing
// collects 2; clearing the first line at once would leave the second incomplete.
DropOutcome PlayField::Drop(FieldState& state, const FieldShape& shape, size_t p, int targetCell,
                            int kind) const {
    DropOutcome out;
    state.filled |= shape.Placements()[p].cells;
    if (targetCell >= 0 && kind >= 0 && kind < FieldState::MaxKinds)
        state.targets[static_cast<size_t>(kind)].Add(shape.SlotOf(p, targetCell));
    CellSet cleared;
    for (int16_t line : shape.LinesOf(p)) {
        const CellSet& cells = _lines[static_cast<size_t>(line)];
        if (!state.filled.Contains(cells)) continue;
        ++out.lines;
        cleared |= cells;
        for (size_t k = 0; k < FieldState::MaxKinds; ++k)
            if (!state.targets[k].IsEmpty()) out.collected[k] += (state.targets[k] & cells).Count();
    }
    if (out.lines > 0) {
        state.filled -= cleared;
        for (CellSet& t : state.targets) t -= cleared;
    }
    return out;
}

}  // namespace tavik::mirrun
