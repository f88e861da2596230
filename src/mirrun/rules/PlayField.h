#pragma once
// PlayField: a compact copy of a board's shape, for searching moves and simulating whole rounds
// fast (the greedy player, the level measurements). No events, no views, no shared cells: a board
// position is a FieldState of bit sets, and a drop is a few word operations.
//
// Cells are numbered by slot, their position in the bounding box of the board's cells, column by
// column (slot = column * box height + row, both from the box's corner), so a cell's neighbours
// lie a fixed distance of slots away and the free cells' neighbours are counted for all cells at
// once with a few shifts. The field's lines are the board's own lines (Board::Lines()), and a
// figure's placements are the starts where Board::IsCanAddFigureForCell accepts it, with the cells
// it then takes, so what the field accepts is what the board accepts. The box holds at most
// CellSet::MaxCells positions (the 91-cell hexagon's is 11 x 11); a larger board gives a field
// that is not usable (IsUsable false, one log line).
//
// Targets are tracked by kind, a small number (0 .. MaxKinds - 1) the caller maps its target ids
// to (the simulator and the bot use the task's position in the round's task list).
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "mirrun/rules/Board.h"

namespace tavik::mirrun {

// A set of field cells, by slot.
class CellSet {
public:
    static constexpr int MaxCells = 128;

    constexpr CellSet() = default;

    void Add(int slot) { _w[slot >> 6] |= uint64_t{1} << (slot & 63); }
    bool Has(int slot) const { return (_w[slot >> 6] >> (slot & 63)) & 1u; }
    bool IsEmpty() const { return (_w[0] | _w[1]) == 0; }
    int Count() const { return std::popcount(_w[0]) + std::popcount(_w[1]); }
    bool Intersects(const CellSet& o) const { return ((_w[0] & o._w[0]) | (_w[1] & o._w[1])) != 0; }
    // True when every cell of `o` is in this set.
    bool Contains(const CellSet& o) const { return ((o._w[0] & ~_w[0]) | (o._w[1] & ~_w[1])) == 0; }

    CellSet& operator|=(const CellSet& o) {
        _w[0] |= o._w[0];
        _w[1] |= o._w[1];
        return *this;
    }
    CellSet& operator&=(const CellSet& o) {
        _w[0] &= o._w[0];
        _w[1] &= o._w[1];
        return *this;
    }
    // Removes the cells of `o`.
    CellSet& operator-=(const CellSet& o) {
        _w[0] &= ~o._w[0];
        _w[1] &= ~o._w[1];
        return *this;
    }
    friend CellSet operator|(CellSet a, const CellSet& b) { return a |= b; }
    friend CellSet operator&(CellSet a, const CellSet& b) { return a &= b; }
    friend CellSet operator-(CellSet a, const CellSet& b) { return a -= b; }
    bool operator==(const CellSet&) const = default;

    // The set moved by n slots towards higher (<<) or lower (>>) slots; cells moved past either
    // end are gone. 0 <= n < MaxCells.
    friend CellSet operator<<(const CellSet& a, int n) {
        CellSet r;
        if (n >= 64) {
            r._w[1] = a._w[0] << (n - 64);
        } else if (n > 0) {
            r._w[1] = (a._w[1] << n) | (a._w[0] >> (64 - n));
            r._w[0] = a._w[0] << n;
        } else {
            r = a;
        }
        return r;
    }
    friend CellSet operator>>(const CellSet& a, int n) {
        CellSet r;
        if (n >= 64) {
            r._w[0] = a._w[1] >> (n - 64);
        } else if (n > 0) {
            r._w[0] = (a._w[0] >> n) | (a._w[1] << (64 - n));
            r._w[1] = a._w[1] >> n;
        } else {
            r = a;
        }
        return r;
    }

    // Calls f(slot) for every cell, in slot order.
    template <typename F>
    void ForEach(F&& f) const {
        for (int w = 0; w < 2; ++w)
            for (uint64_t bits = _w[w]; bits != 0; bits &= bits - 1) f(w * 64 + std::countr_zero(bits));
    }

private:
    uint64_t _w[2] = {0, 0};
};

// Where a figure shape may lie: its first cell's slot and the cells it takes.
struct FieldPlacement {
    CellSet cells;
    int16_t start = 0;
};

// One figure shape on one field: every placement, in the board order of its start cell.
class FieldShape {
public:
    int CellCount() const { return _cellCount; }
    const std::vector<FieldPlacement>& Placements() const { return _placements; }
    // The slot that figure cell `k` (in the figure's cell order) takes in placement `p`.
    int SlotOf(size_t p, int k) const { return _slots[p * static_cast<size_t>(_cellCount) + k]; }
    // The lines through the cells of placement `p` (each once), as positions in PlayField::Lines().
    std::span<const int16_t> LinesOf(size_t p) const {
        return {_lines.data() + _lineBegin[p], _lines.data() + _lineBegin[p + 1]};
    }

private:
    friend class PlayField;
    int _cellCount = 0;
    // The figure's offsets for a first cell in an even and in an odd column: figures with equal
    // ones have the same shape.
    std::vector<engine::Vec2Int> _evenOffsets;
    std::vector<engine::Vec2Int> _oddOffsets;
    std::vector<FieldPlacement> _placements;
    std::vector<int16_t> _slots;
    std::vector<int16_t> _lines;
    std::vector<uint32_t> _lineBegin;
};

// A board position: the occupied cells and, among them, those that carry a target, by kind.
struct FieldState {
    static constexpr int MaxKinds = 8;

    CellSet filled;
    std::array<CellSet, MaxKinds> targets{};

    bool operator==(const FieldState&) const = default;
};

// What a drop did: the lines it completed and cleared, and the targets those lines collected by
// kind (a target on the crossing of two cleared lines counts twice, as in the round).
struct DropOutcome {
    int lines = 0;
    std::array<int32_t, FieldState::MaxKinds> collected{};
};

class PlayField {
public:
    // The cells and lines of `board` (its current occupation is not part of the field; see
    // StateOf).
    explicit PlayField(const Board& board);

    bool IsUsable() const { return _usable; }
    int CellCount() const { return _all.Count(); }
    const CellSet& AllCells() const { return _all; }
    // The board cell index of a slot (of a board cell).
    engine::Vec2Int IndexOf(int slot) const { return {_min.x + slot / _box.y, _min.y + slot % _box.y}; }
    // The slot of a board cell index, or -1.
    int SlotOf(engine::Vec2Int index) const;
    const std::vector<CellSet>& Lines() const { return _lines; }
    // Of the cells of `free`: how many have no neighbour in `free`, and (in `pairs`) how many
    // pairs of neighbours both lie in it.
    int Isolated(const CellSet& free, int& pairs) const;

    // The id of the figure's shape on this field, adding it the first time. Figures whose cells
    // lie alike share an id. A figure without cells gets a shape without placements.
    int ShapeOf(const Figure& figure);
    const FieldShape& Shape(int id) const { return _shapes[static_cast<size_t>(id)]; }
    int ShapeCount() const { return static_cast<int>(_shapes.size()); }
    // True when some placement of the shape lies on free cells of `filled`'s complement.
    bool Fits(int shape, const CellSet& filled) const;

    // The occupation of `board` (which must be the board this field was made from, or one of the
    // same shape): its occupied cells, and the targets on them through `kindOf(target id)`, which
    // gives a kind or -1 for a target that counts for nothing.
    template <typename KindOf>
    FieldState StateOf(const Board& board, KindOf&& kindOf) const;

    // Puts the shape's placement `p` on `state` (its cells must be free), with a target of `kind`
    // on figure cell `targetCell` (-1: none), then clears the completed lines and collects their
    // targets, as Board::TryAddedFigure and the round do. Only lines through the placed cells are
    // looked at: a state never holds a complete line after a drop, and a board must not start
    // with one (its first drop would clear it wherever the figure went).
    DropOutcome Drop(FieldState& state, const FieldShape& shape, size_t p, int targetCell, int kind) const;

private:
    int SlotOfBox(engine::Vec2Int index) const;

    bool _usable = false;
    engine::Vec2Int _min{0, 0};
    engine::Vec2Int _box{0, 1};  // columns and rows of the bounding box
    CellSet _all;
    std::vector<CellSet> _lines;
    std::vector<std::array<int16_t, 3>> _linesOfCell;  // by slot
    // Slots of the box by where their neighbours are: in columns of even or odd board column
    // index, not in the box's top or bottom row.
    CellSet _evenColumns;
    CellSet _oddColumns;
    CellSet _notTop;
    CellSet _notBottom;
    std::vector<FieldShape> _shapes;
};

template <typename KindOf>
FieldState PlayField::StateOf(const Board& board, KindOf&& kindOf) const {
    FieldState state;
    for (const auto& bc : board.Cells()) {
        const Cell* cell = bc->GetCell();
        if (!cell) continue;
        const int slot = SlotOf(bc->Index());
        if (slot < 0) continue;
        state.filled.Add(slot);
        if (const Target* target = cell->GetTarget()) {
            const int kind = kindOf(target->Id());
            if (kind >= 0 && kind < FieldState::MaxKinds) state.targets[static_cast<size_t>(kind)].Add(slot);
        }
    }
    return state;
}

}  // namespace tavik::mirrun
