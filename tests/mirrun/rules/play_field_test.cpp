// The compact play field, the greedy player and the round simulator: the field places figures and
// clears lines exactly as the board does, the player takes a winning drop whenever there is one,
// and planning the whole pocket wins more rounds than planning one figure at a time.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "RulesTestSupport.h"
#include "engine/base/Random.h"
#include "mirrun/rules/GreedyPlayer.h"
#include "mirrun/rules/HexGrids.h"
#include "mirrun/rules/PlayField.h"
#include "mirrun/rules/RoundSimulator.h"

namespace {

using namespace rules_test;
using tavik::HexBoardConfig;
using tavik::HexGrids;
using tavik::mirrun::Board;
using tavik::mirrun::CellSet;
using tavik::mirrun::DropOutcome;
using tavik::mirrun::FieldState;
using tavik::mirrun::Figure;
using tavik::mirrun::GreedyPlayer;
using tavik::mirrun::PlanGoal;
using tavik::mirrun::PlanMove;
using tavik::mirrun::PlanPiece;
using tavik::mirrun::PlayerSkill;
using tavik::mirrun::PlayField;
using tavik::mirrun::RoundSimulator;
using tavik::mirrun::SimRound;
using Cells = std::vector<Vec2Int>;

// The grid with `count` of its free cells turned into pre-filled ("test") cells at random.
HexBoardConfig WithPrefilled(HexBoardConfig grid, int count, engine::Random& random) {
    std::vector<size_t> free;
    for (size_t i = 0; i < grid.Cells.size(); ++i)
        if (grid.Cells[i] == "1") free.push_back(i);
    for (int k = 0; k < count && !free.empty(); ++k) {
        const size_t pick = random.Index(free.size());
        grid.Cells[free[pick]] = "2";
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return grid;
}

Cells IndexesOf(const PlayField& field, const CellSet& set) {
    Cells out;
    set.ForEach([&](int slot) { out.push_back(field.IndexOf(slot)); });
    return out;
}

Cells LineIndexes(const tavik::mirrun::BoardLine& line) {
    Cells out;
    for (const auto* c : line.Cells()) out.push_back(c->Index());
    std::sort(out.begin(), out.end(),
              [](Vec2Int a, Vec2Int b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
    return out;
}

TEST(PlayField, PlacementsAndLinesAreTheBoardsOnEveryOutline) {
    engine::Random random(33);
    const auto shapes = HexGrids::StandardFigureShapes();
    for (const auto& outline : HexGrids::BoardOutlines()) {
        SCOPED_TRACE(outline.name);
        const HexBoardConfig grid = WithPrefilled(outline.grid, 12, random);
        const Board board(grid);
        PlayField field(board);
        ASSERT_TRUE(field.IsUsable());
        ASSERT_EQ(field.CellCount(), static_cast<int>(board.Cells().size()));
        ASSERT_EQ(field.Lines().size(), board.Lines().size());
        for (size_t k = 0; k < board.Lines().size(); ++k) {
            Cells fieldLine = IndexesOf(field, field.Lines()[k]);
            std::sort(fieldLine.begin(), fieldLine.end(),
                      [](Vec2Int a, Vec2Int b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
            EXPECT_EQ(fieldLine, LineIndexes(board.Lines()[k])) << "line " << k;
        }
        const FieldState state = field.StateOf(board, [](int32_t) { return -1; });
        EXPECT_EQ(state.filled.Count(), 12);

        for (size_t s = 0; s < shapes.size(); ++s) {
            SCOPED_TRACE("shape " + std::to_string(s));
            const auto figure = Figure::Create(0, shapes[s]);
            const int id = field.ShapeOf(*figure);
            EXPECT_EQ(field.ShapeOf(*Figure::Create(1, shapes[s])), id);  // the same shape again
            // Where the board's fit test accepts the figure, and the cells it then takes.
            std::map<std::tuple<int32_t, int32_t>, Cells> want;
            for (const auto& bc : board.Cells()) {
                const Vec2Int start = bc->Index();
                if (!board.IsCanAddFigureForCell(start, *figure)) continue;
                Cells cells;
                for (Vec2Int d : figure->CellOffsetsAt(start.x)) cells.push_back(start + d);
                want[{start.x, start.y}] = cells;
            }
            std::map<std::tuple<int32_t, int32_t>, Cells> have;
            const auto& shape = field.Shape(id);
            for (size_t p = 0; p < shape.Placements().size(); ++p) {
                if (shape.Placements()[p].cells.Intersects(state.filled)) continue;
                const Vec2Int start = field.IndexOf(shape.Placements()[p].start);
                Cells cells;
                for (int k = 0; k < shape.CellCount(); ++k)
                    cells.push_back(field.IndexOf(shape.SlotOf(p, k)));
                have[{start.x, start.y}] = cells;
            }
            EXPECT_EQ(have, want);
            EXPECT_EQ(field.Fits(id, state.filled), board.IsCanAddFigure(*figure));
        }
        EXPECT_EQ(field.ShapeCount(), static_cast<int>(shapes.size()));
    }
}

// The neighbour counts the player scores with, against the neighbour tables of the geometry, on
// every outline and random sets of free cells.
TEST(PlayField, IsolatedCellsAndFreePairsAreTheNeighbourTablesOnEveryOutline) {
    engine::Random random(71);
    for (const auto& outline : HexGrids::BoardOutlines()) {
        SCOPED_TRACE(outline.name);
        const Board board(outline.grid);
        const PlayField field(board);
        for (int n = 0; n < 40; ++n) {
            CellSet free;
            const int percent = random.Range(5, 95);
            field.AllCells().ForEach([&](int s) {
                if (random.Range(0, 100) < percent) free.Add(s);
            });
            int wantIsolated = 0;
            int wantPairs = 0;
            free.ForEach([&](int s) {
                const Vec2Int i = field.IndexOf(s);
                int around = 0;
                for (Vec2Int d :
                     (i.x & 1) ? HexBoardExtensions::Neighbors1 : HexBoardExtensions::Neighbors2) {
                    const int t = field.SlotOf(i + d);
                    around += t >= 0 && free.Has(t) ? 1 : 0;
                }
                wantIsolated += around == 0 ? 1 : 0;
                wantPairs += around;
            });
            int pairs = -1;
            EXPECT_EQ(field.Isolated(free, pairs), wantIsolated);
            EXPECT_EQ(pairs, wantPairs / 2);
        }
    }
}

// On the 7-cell hexagon: diagonal (0,1) (1,1) (2,2), column (1,0) (1,1) (1,2), the other diagonal
// (0,2) (1,1) (2,1) through the middle.
TEST(PlayField, DropClearsTheCompletedLinesAndCollectsTheirTargetsOncePerLine) {
    struct Case {
        const char* name;
        Cells filled;
        std::vector<std::pair<Vec2Int, int>> targets;  // a target's cell and kind
        int targetKind;                                // of the dropped single cell, -1: none
        int lines;
        std::array<int32_t, 2> collected;
        Cells left;
    };
    const Case cases[] = {
        {"nothing completes", {{0, 1}}, {}, -1, 0, {0, 0}, {{0, 1}, {1, 1}}},
        {"one diagonal", {{0, 1}, {2, 2}}, {{{0, 1}, 1}}, -1, 1, {0, 1}, {}},
        // The dropped cell carries a target on the crossing of two cleared lines: it counts twice.
        {"diagonal and column cross on a target",
         {{0, 1}, {2, 2}, {1, 0}, {1, 2}, {0, 2}},
         {{{1, 0}, 1}},
         0,
         2,
         {2, 1},
         {{0, 2}}},
        // Targets outside the cleared lines stay on the board.
        {"a target stays", {{0, 1}, {2, 2}, {2, 1}}, {{{2, 1}, 0}}, -1, 1, {0, 0}, {{2, 1}}},
    };
    const Board board(SevenCellGrid());
    PlayField field(board);
    const int single =
        field.ShapeOf(*Figure::Create(0, tavik::HexGrids::MakeGrid(std::vector<Vec2Int>{{0, 0}})));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldState state;
        for (Vec2Int i : c.filled) state.filled.Add(field.SlotOf(i));
        for (auto [i, kind] : c.targets) state.targets[static_cast<size_t>(kind)].Add(field.SlotOf(i));
        size_t placement = 0;
        for (size_t p = 0; p < field.Shape(single).Placements().size(); ++p)
            if (field.IndexOf(field.Shape(single).Placements()[p].start) == Vec2Int{1, 1}) placement = p;
        const DropOutcome out =
            field.Drop(state, field.Shape(single), placement, c.targetKind >= 0 ? 0 : -1, c.targetKind);
        EXPECT_EQ(out.lines, c.lines);
        EXPECT_EQ(out.collected[0], c.collected[0]);
        EXPECT_EQ(out.collected[1], c.collected[1]);
        Cells left = IndexesOf(field, state.filled);
        Cells want = c.left;
        std::sort(want.begin(), want.end(),
                  [](Vec2Int a, Vec2Int b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
        std::sort(left.begin(), left.end(),
                  [](Vec2Int a, Vec2Int b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
        EXPECT_EQ(left, want);
        for (const CellSet& t : state.targets) EXPECT_TRUE(state.filled.Contains(t));  // targets lie on cells
    }
}

// A random position on a side-4 hexagon: about half the cells taken, some carrying targets of
// two kinds, and a pocket of three shapes, some with a target.
struct Position {
    FieldState state;
    std::vector<PlanPiece> pocket;
    PlanGoal goal;
};

Position RandomPosition(PlayField& field, const std::vector<int>& shapes, engine::Random& random) {
    Position pos;
    field.AllCells().ForEach([&](int s) {
        if (random.Range(0, 100) < 55) {
            pos.state.filled.Add(s);
            if (random.Range(0, 100) < 15) pos.state.targets[static_cast<size_t>(random.Range(0, 2))].Add(s);
        }
    });
    for (int k = 0; k < 3; ++k) {
        PlanPiece piece;
        piece.shape = shapes[random.Index(shapes.size())];
        if (random.Range(0, 2) == 0) {
            piece.targetCell = random.Range(0, field.Shape(piece.shape).CellCount());
            piece.kind = random.Range(0, 2);
        }
        pos.pocket.push_back(piece);
    }
    pos.goal.winnable = true;
    pos.goal.need = {random.Range(1, 3), random.Range(0, 2)};
    return pos;
}

// Whether dropping piece `i` at placement `p` meets every need at once.
bool Wins(const PlayField& field, const Position& pos, int i, size_t p) {
    const PlanPiece& piece = pos.pocket[static_cast<size_t>(i)];
    FieldState next = pos.state;
    const DropOutcome out = field.Drop(next, field.Shape(piece.shape), p, piece.targetCell, piece.kind);
    for (size_t k = 0; k < FieldState::MaxKinds; ++k)
        if (out.collected[k] < pos.goal.need[k]) return false;
    return true;
}

TEST(GreedyPlayer, TakesAWinningDropWheneverThereIsOne) {
    const Board board(HexGrids::MakeHexagonBoard(4));
    PlayField field(board);
    std::vector<int> shapes;
    for (const auto& grid : HexGrids::StandardFigureShapes())
        shapes.push_back(field.ShapeOf(*Figure::Create(0, grid)));
    GreedyPlayer player(field, shapes);
    engine::Random random(2027);
    int winnable = 0;
    for (int n = 0; n < 400; ++n) {
        const Position pos = RandomPosition(field, shapes, random);
        bool any = false;
        for (int i = 0; i < 3; ++i) {
            const auto& placements = field.Shape(pos.pocket[static_cast<size_t>(i)].shape).Placements();
            for (size_t p = 0; p < placements.size(); ++p)
                any = any || (!placements[p].cells.Intersects(pos.state.filled) && Wins(field, pos, i, p));
        }
        if (!any) continue;
        ++winnable;
        for (PlayerSkill skill : {PlayerSkill::Strong, PlayerSkill::OneFigure}) {
            const PlanMove move = player.Choose(pos.state, pos.pocket, pos.goal, skill);
            ASSERT_TRUE(move.IsValid());
            EXPECT_TRUE(Wins(field, pos, move.piece, move.placement))
                << "position " << n << (skill == PlayerSkill::Strong ? " strong" : " one-figure");
        }
    }
    EXPECT_GT(winnable, 20);  // the positions are varied enough to hold winning drops
}

TEST(GreedyPlayer, GivesNoMoveWhenNothingFits) {
    const Board board(SevenCellGrid());
    PlayField field(board);
    const int column3 = field.ShapeOf(*Figure::Create(0, HexGrids::StandardFigureShapes()[2]));
    GreedyPlayer player(field, {column3});
    FieldState state;
    state.filled.Add(field.SlotOf({1, 1}));  // no column of three is left free
    const std::vector<PlanPiece> pocket = {{column3, -1, -1}};
    EXPECT_FALSE(player.Choose(state, pocket, {}, PlayerSkill::Strong).IsValid());
    EXPECT_FALSE(player.Choose(state, {}, {}, PlayerSkill::OneFigure).IsValid());
    // With the middle free the only place is the middle column.
    const PlanMove move = player.Choose(FieldState{}, pocket, {}, PlayerSkill::Strong);
    ASSERT_TRUE(move.IsValid());
    EXPECT_EQ(field.IndexOf(field.Shape(column3).Placements()[move.placement].start), (Vec2Int{1, 0}));
}

// The measure of the search itself: on a small board where rounds are often lost, planning the
// whole pocket wins clearly more rounds than planning one figure at a time, and the same seeds
// give the same rounds.
TEST(RoundSimulator, PlanningThePocketWinsMoreRoundsThanOneFigureAtATime) {
    RoundSimulator simulator(HexGrids::MakeHexagonBoard(4), HexGrids::StandardFigureShapes(), 3);
    ASSERT_TRUE(simulator.IsUsable());
    SimRound round;
    round.tasks = {{0, 14}, {1, 14}};
    int strongWins = 0;
    int oneWins = 0;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        engine::Random a(seed);
        const auto strong = simulator.Play(round, PlayerSkill::Strong, a);
        engine::Random b(seed);
        const auto again = simulator.Play(round, PlayerSkill::Strong, b);
        EXPECT_EQ(strong.drops, again.drops);
        EXPECT_EQ(strong.lines, again.lines);
        strongWins += strong.won ? 1 : 0;
        engine::Random c(seed);
        oneWins += simulator.Play(round, PlayerSkill::OneFigure, c).won ? 1 : 0;
    }
    EXPECT_GE(strongWins, 24);
    EXPECT_GE(strongWins, oneWins + 6);
}

TEST(RoundSimulator, RoundsEndByTheRules) {
    RoundSimulator simulator(HexGrids::MakeHexagonBoard(4), HexGrids::StandardFigureShapes(), 3);
    engine::Random random(5);
    // The endless round is never won; it ends by a loss or at the drop limit.
    SimRound endless;
    endless.levelRound = false;
    endless.maxDrops = 60;
    const auto e = simulator.Play(endless, PlayerSkill::Strong, random);
    EXPECT_FALSE(e.won);
    EXPECT_LE(e.drops, 60);
    // A level without tasks is won before the first drop.
    EXPECT_TRUE(simulator.Play(SimRound{}, PlayerSkill::Strong, random).won);
    // Two tasks of one kind: the second never collects, so the round is not won.
    SimRound twice;
    twice.tasks = {{0, 1}, {0, 1}};
    twice.maxDrops = 80;
    EXPECT_FALSE(simulator.Play(twice, PlayerSkill::Strong, random).won);
    // More kinds than a field tracks: not played.
    SimRound many;
    for (int32_t id = 0; id < 9; ++id) many.tasks.push_back({id, 1});
    const auto m = simulator.Play(many, PlayerSkill::Strong, random);
    EXPECT_FALSE(m.won);
    EXPECT_EQ(m.drops, 0);
}

}  // namespace
