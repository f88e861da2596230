/*
 * Carries out the three hints of a round: clearing one cell, clearing a cell with its neighbours,
 * and finding a good place for a pocket figure. Each entry point first casts the Game to
 * MirrunGame and returns false for any other game. The two clearing hints share ClearCells and
 * succeed only if at least one occupied cell was cleared, while the bulb leaves the board alone
 * and reports its result through the round's events.
 */
#include "mirrun/round/MirrunHints.h"

#include <algorithm>

#include "mirrun/round/MirrunGame.h"
#include "mirrun/rules/Board.h"
#include "mirrun/rules/HexBoardExtensions.h"

namespace tavik::mirrun {

namespace {

bool HasOccupiedCell(const Board& board) {
    return std::any_of(board.Cells().begin(), board.Cells().end(),
                       [](const auto& c) { return !c->IsFree(); });
}

// Clears the occupied cells among `cells` (their usual completion); the number cleared.
int ClearCells(const std::vector<BoardCell*>& cells) {
    int cleared = 0;
    for (BoardCell* cell : cells) {
        // Null entries are allowed because HammerHint passes the result of GetCell on unchecked.
        if (!cell || cell->IsFree()) continue;
        cell->Complete();
        ++cleared;
    }
    return cleared;
}

// The board cells a figure takes with its first cell on `start`, in figure cell order; empty when
// it does not fit there.
std::vector<BoardCell*> DropCells(const Board& board, engine::Vec2Int start, const Figure& figure) {
    std::vector<BoardCell*> cells;
    // The offsets depend on the column of `start`, so they are worked out per start cell and not
    // once per figure.
    if (!board.IsCanAddFigureForCell(start, figure)) return cells;
    for (engine::Vec2Int d : figure.CellOffsetsAt(start.x))
        cells.push_back(board.GetCell({start.x + d.x, start.y + d.y}));
    return cells;
}

// Counts the lines that would be full with `drop` in place, without touching the board: a line of
// 5 with 3 occupied cells counts if the drop covers the other 2.
int CompletedLines(const Board& board, const std::vector<BoardCell*>& drop) {
    int lines = 0;
    for (const BoardLine& line : board.Lines()) {
        const bool complete = std::all_of(line.Cells().begin(), line.Cells().end(), [&](const BoardCell* c) {
            return !c->IsFree() || std::find(drop.begin(), drop.end(), c) != drop.end();
        });
        // all_of is true for an empty range, so a line without cells has to be ruled out by its
        // length.
        if (complete && line.Lenght() > 0) ++lines;
    }
    return lines;
}

}  // namespace

// Looks at the whole board, so a true result does not promise that RunAt succeeds on a given cell;
// a free one still gives false.
bool HammerHint::CanUse(Game& game) {
    auto* round = dynamic_cast<MirrunGame*>(&game);
    return round && HasOccupiedCell(round->GetBoard());
}

bool HammerHint::RunAt(Game& game, engine::Vec2Int place) {
    auto* round = dynamic_cast<MirrunGame*>(&game);
    if (!round) return false;
    return ClearCells({round->GetBoard().GetCell(place)}) > 0;
}

bool BombHint::CanUse(Game& game) {
    auto* round = dynamic_cast<MirrunGame*>(&game);
    return round && HasOccupiedCell(round->GetBoard());
}

std::vector<BoardCell*> BombHint::BlastCells(const Board& board, engine::Vec2Int place) {
    std::vector<BoardCell*> cells;
    BoardCell* centre = board.GetCell(place);
    if (!centre) return cells;
    cells.push_back(centre);
    // The offsets to the neighbours differ between odd and even x, so the table is chosen by the
    // centre's column.
    const auto& around =
        Board::IsOdd(place.x) ? HexBoardExtensions::Neighbors1 : HexBoardExtensions::Neighbors2;
    for (const CellIndex& d : around)
        if (BoardCell* c = board.GetCell({place.x + d.x, place.y + d.y})) cells.push_back(c);
    return cells;
}

bool BombHint::RunAt(Game& game, engine::Vec2Int place) {
    auto* round = dynamic_cast<MirrunGame*>(&game);
    if (!round) return false;
    return ClearCells(BlastCells(round->GetBoard(), place)) > 0;
}

std::optional<BulbHint::Drop> BulbHint::FindDrop(const Board& board,
                                                 const std::vector<std::shared_ptr<Figure>>& figures) {
    std::optional<Drop> best;
    // Starting below zero lets a drop that completes no line be accepted when nothing better turns
    // up.
    int bestLines = -1;
    for (const auto& figure : figures) {
        if (!figure || figure->Cells().empty()) continue;
        for (const auto& start : board.Cells()) {
            std::vector<BoardCell*> cells = DropCells(board, start->Index(), *figure);
            if (cells.empty()) continue;
            const int lines = CompletedLines(board, cells);
            // A tie keeps the earlier find, in order of figures and then of cells: with counts 1,
            // 2, 2 the second drop is returned.
            if (lines <= bestLines) continue;
            bestLines = lines;
            // The figure is a plain pointer that does not share ownership, so the drop is valid
            // only while the figure lives.
            best = Drop{figure.get(), std::move(cells)};
        }
    }
    return best;
}

bool BulbHint::Run(Game& game) {
    auto* round = dynamic_cast<MirrunGame*>(&game);
    if (!round) return false;
    std::optional<Drop> drop = FindDrop(round->GetBoard(), round->GetPocket().Figures());
    if (!drop) {
        round->OnHintNoDrop.Invoke();
        return false;
    }
    round->OnHintShowDrop.Invoke(*drop->figure, drop->cells);
    return true;
}

}  // namespace tavik::mirrun
