#include "mirrun/rules/PlayField.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "mirrun/rules/HexBoardExtensions.h"

namespace tavik::mirrun {

PlayField::PlayField(const Board& board) {
    const auto& cells = board.Cells();
    if (cells.size() > static_cast<size_t>(CellSet::MaxCells)) {
        engine::Log::Error(engine::Format("PlayField: the board has {0} cells, more than {1}; not usable",
                                          cells.size(), CellSet::MaxCells));
        return;
    }
    _indexes.reserve(cells.size());
    for (const auto& bc : cells) _indexes.push_back(bc->Index());
    if (!_indexes.empty()) {
        engine::Vec2Int max = _indexes.front();
        _min = max;
        for (engine::Vec2Int i : _indexes) {
            _min = {std::min(_min.x, i.x), std::min(_min.y, i.y)};
            max = {std::max(max.x, i.x), std::max(max.y, i.y)};
        }
        _box = {max.x - _min.x + 1, max.y - _min.y + 1};
        // The board itself refuses boxes larger than a few million positions.
        _slotOfBox.assign(static_cast<size_t>(_box.x) * static_cast<size_t>(_box.y), -1);
    }
    for (size_t s = 0; s < _indexes.size(); ++s) {
        const engine::Vec2Int i = _indexes[s];
        _slotOfBox[static_cast<size_t>(i.x - _min.x) * static_cast<size_t>(_box.y) +
                   static_cast<size_t>(i.y - _min.y)] = static_cast<int16_t>(s);
        _all.Add(static_cast<int>(s));
    }

    _linesOfCell.assign(_indexes.size(), {-1, -1, -1});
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

    _neighbours.resize(_indexes.size());
    for (size_t s = 0; s < _indexes.size(); ++s) {
        const engine::Vec2Int i = _indexes[s];
        const auto& table = (i.x & 1) ? HexBoardExtensions::Neighbors1 : HexBoardExtensions::Neighbors2;
        for (engine::Vec2Int d : table) {
            const int n = SlotOf({i.x + d.x, i.y + d.y});
            if (n >= 0) _neighbours[s].Add(n);
        }
    }
    _usable = true;
}

int PlayField::SlotOf(engine::Vec2Int index) const {
    const int64_t dx = int64_t{index.x} - _min.x;
    const int64_t dy = int64_t{index.y} - _min.y;
    if (dx < 0 || dy < 0 || dx >= _box.x || dy >= _box.y) return -1;
    return _slotOfBox[static_cast<size_t>(dx * _box.y + dy)];
}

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
    for (size_t s = 0; _usable && shape._cellCount > 0 && s < _indexes.size(); ++s) {
        const engine::Vec2Int start = _indexes[s];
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
        if (slots.size() != offsets.size()) continue;
        shape._placements.push_back(placement);
        shape._slots.insert(shape._slots.end(), slots.begin(), slots.end());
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
