/*
 * Plays figures onto small boards without any drawing: a fake view reports where the centres of
 * the figure's cells lie, and the board works out from those points which of its cells are under
 * them. A drop connects the cells, destroys the view, then reports either the completed lines or
 * that there are none, and clears completed cells last. A recorder writes these events into one
 * list, so the drop tests can compare the order as well as the events. Other tests hold the
 * index-based fit check against a drop, or shift and distort the drawn points. Odd columns sit
 * half a row higher.
 */
#include "mirrun/rules/Board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "mirrun/rules/HexGrids.h"

namespace {

using namespace rules_test;
using tavik::HexBoardConfig;
using tavik::HexGrids;
using tavik::mirrun::Board;
using tavik::mirrun::BoardCell;
using tavik::mirrun::BoardLine;
using tavik::mirrun::Figure;
using tavik::mirrun::Pocket;
using V = std::vector<Vec2Int>;
using S = std::vector<std::string>;

const HexBoardConfig kSingle = Grid({{0, 0}});
const HexBoardConfig kColumn2 = Grid({{0, 0}, {0, 1}});

// Keeps the board's own order of lines and of cells within a line, so a comparison checks the
// order too.
S AllLines(const Board& board) {
    S lines;
    for (const BoardLine& l : board.Lines()) lines.push_back(LineText(l));
    return lines;
}

V Occupied(const Board& board) {
    V v;
    for (const auto& c : board.Cells())
        if (!c->IsFree()) v.push_back(c->Index());
    return v;
}

TEST(BoardBuild, SevenCellBoardHasNineLinesInOrder) {
    Board board(SevenCellGrid());
    V order;
    for (const auto& c : board.Cells()) order.push_back(c->Index());
    EXPECT_EQ(order, (V{{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 1}, {2, 2}}));
    // Going up to the right from (0, 1), the step into odd column 1 keeps the row and the step
    // into even column 2 adds one: 0,1 1,1 2,2. Going down to the right it is the other way round:
    // 0,2 1,1 2,1.
    EXPECT_EQ(AllLines(board), (S{"0,1 1,1 2,2", "0,2 1,2", "1,0 2,1",     // RU / LD
                                  "0,1 1,0", "0,2 1,1 2,1", "1,2 2,2",     // LU / RD
                                  "0,1 0,2", "1,0 1,1 1,2", "2,1 2,2"}));  // columns
    EXPECT_EQ(board.Lines()[1].Lenght(), 2);
    EXPECT_TRUE(board.Figures().empty());
    // The hexagon built by the grid helper is the same board.
    Board same(HexGrids::MakeHexagonBoard(2));
    EXPECT_EQ(AllLines(same), AllLines(board));

    engine::LogCapture log;
    board.Lines()[0].PrintDebug();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "0:1    1:1    2:2    ");
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
}

TEST(BoardBuild, EveryCellLiesOnOneLinePerAxis) {
    for (int side : {2, 3, 5}) {
        Board board(HexGrids::MakeHexagonBoard(side));
        // Side 3 gives 5 lines per axis, 3 * 3 * 2 + 1 = 19 cells and 15 lines in total.
        const size_t perAxis = static_cast<size_t>(2 * side - 1);
        ASSERT_EQ(board.Cells().size(), static_cast<size_t>(3 * side * (side - 1) + 1));
        ASSERT_EQ(board.Lines().size(), 3 * perAxis) << side;
        for (size_t axis = 0; axis < 3; ++axis) {
            // A multiset, so that a cell lying on two lines of one axis would show as a count of
            // 2.
            std::multiset<const BoardCell*> seen;
            std::vector<int> lengths;
            for (size_t k = 0; k < perAxis; ++k) {
                const BoardLine& line = board.Lines()[axis * perAxis + k];
                lengths.push_back(line.Lenght());
                for (const BoardCell* c : line.Cells()) seen.insert(c);
            }
            EXPECT_EQ(seen.size(), board.Cells().size());
            for (const auto& c : board.Cells()) EXPECT_EQ(seen.count(c.get()), 1u);
            // Lengths side .. 2 side - 1 .. side (the lines are ordered by their first cell, not by length).
            std::vector<int> expected;
            // For side 3 the two loops give 3, 4, 5, 4, 3, which add up to the 19 cells.
            for (int n = side; n < 2 * side; ++n) expected.push_back(n);
            for (int n = 2 * side - 2; n >= side; --n) expected.push_back(n);
            std::sort(lengths.begin(), lengths.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(lengths, expected) << "side " << side << " axis " << axis;
        }
    }
}

TEST(BoardBuild, GapsSplitLinesAndLoneCellsAreOneCellLines) {
    Board gap(Grid({{0, 0}, {0, 1}, {0, 3}}));
    const S lines = AllLines(gap);
    // Columns are the last axis, and the gap at row 2 cuts column 0 into two lines. The lines of
    // the other axes come before these and are not compared.
    EXPECT_EQ(S(lines.end() - 2, lines.end()), (S{"0,0 0,1", "0,3"}));

    Board pair(Grid({{0, 0}, {1, 0}}));
    // The two cells are neighbours on the first axis alone, so on the other two they make one-cell
    // lines: 1 + 2 + 2 = 5.
    EXPECT_EQ(AllLines(pair), (S{"0,0 1,0", "0,0", "1,0", "0,0", "1,0"}));
    EXPECT_EQ(pair.GetCell({0, 0}), pair.Cells()[0].get());
    // The extreme values could break a lookup that does arithmetic on the index before it checks
    // the range.
    for (Vec2Int none : {Vec2Int{0, 1}, Vec2Int{-1, 0}, Vec2Int{5, 5}, Vec2Int{INT32_MIN, INT32_MAX}})
        EXPECT_EQ(pair.GetCell(none), nullptr);

    // Filling a lone cell completes its one-cell lines at once and clears it once.
    Recorder rec;
    rec.WatchBoard(pair);
    rec.WatchCells(pair, false);
    PlacedFigure f(kSingle, {0, 0});
    // Sharing the recorder's list puts the destruction of the view in its place among the board's
    // events.
    f.view->events = &rec.events;
    EXPECT_TRUE(pair.TryAddedFigure(*f.figure));
    EXPECT_EQ(rec.events, (S{"connect 0,0", "destroy view", "lines [0,0] [0,0]", "complete 0,0"}));
    EXPECT_TRUE(Occupied(pair).empty());

    Board empty(Grid({}));
    EXPECT_TRUE(empty.Cells().empty());
    EXPECT_TRUE(empty.Lines().empty());
    EXPECT_FALSE(empty.IsCanAddFigure(*Figure::Create(0, kSingle)));
}

TEST(BoardDrop, CompletingOneColumn) {
    // Column 1 starts with two of its three cells taken, so a drop on (1, 2) closes it.
    Board board(SevenCellGrid({{1, 0}, {1, 1}}));
    EXPECT_EQ(Occupied(board), (V{{1, 0}, {1, 1}}));
    Recorder rec;
    rec.WatchBoard(board);
    rec.WatchCells(board, false);
    PlacedFigure f(kSingle, {1, 2}, 3);
    f.view->events = &rec.events;
    EXPECT_TRUE(board.TryAddedFigure(*f.figure));
    // The lines event has to come before the first "complete": the recorder adds FREE for a cell
    // that is already empty, and that would change this text.
    EXPECT_EQ(rec.events, (S{"connect 1,2", "destroy view", "lines [1,0 1,1 1,2]", "complete 1,0",
                             "complete 1,1", "complete 1,2"}));
    EXPECT_TRUE(Occupied(board).empty());
    EXPECT_EQ(f.view->destroyed, 1);
    // The figure must not keep a pointer to a view that has been destroyed.
    EXPECT_EQ(f.figure->View(), nullptr);
}

TEST(BoardDrop, DiagonalAndColumnCrossingInOneCell) {
    HexBoardConfig grid = HexGrids::MakeHexagonBoard(5);
    const Vec2Int centre{4, 4};
    S diagonal, column;
    V others;
    {
        // The probe board serves to find the two lines through the centre. Its line pointers die
        // with it, so the indexes are copied out as text before the block ends.
        Board probe(grid);
        const BoardLine* lines[2] = {};
        for (size_t k = 0; k < probe.Lines().size(); ++k) {
            const BoardLine& l = probe.Lines()[k];
            const bool has = std::any_of(l.Cells().begin(), l.Cells().end(),
                                         [&](const BoardCell* c) { return c->Index() == centre; });
            // With side 5 an axis has 9 lines: 0 to 8 are the rising diagonals, and 18 to 26 are
            // the columns.
            if (has && k < 9) lines[0] = &l;
            if (has && k >= 18) lines[1] = &l;
        }
        ASSERT_TRUE(lines[0] && lines[1]);
        for (const BoardCell* c : lines[0]->Cells()) diagonal.push_back(Str(c->Index()));
        for (const BoardCell* c : lines[1]->Cells()) column.push_back(Str(c->Index()));
        for (const BoardLine* l : lines)
            for (const BoardCell* c : l->Cells())
                if (c->Index() != centre)
                    grid.Cells[static_cast<size_t>(grid.GetIndex(c->Index().x, c->Index().y))] = "2";
    }
    Board board(grid);
    // Both lines have 9 cells; without the shared centre that makes 8 + 8 = 16. Fewer would mean
    // that the code written above did not give occupied cells.
    ASSERT_EQ(Occupied(board).size(), 16u);
    Recorder rec;
    rec.WatchBoard(board);
    rec.WatchCells(board, false);
    PlacedFigure f(kSingle, centre);
    EXPECT_TRUE(board.TryAddedFigure(*f.figure));

    auto join = [](const S& cells) {
        std::string s;
        for (const auto& c : cells) s += (s.empty() ? "" : " ") + c;
        return s;
    };
    S expected = {"connect 4,4", "lines [" + join(diagonal) + "] [" + join(column) + "]"};
    // The nine diagonal cells come first, then the column's other eight, 17 in total.
    for (const auto& c : diagonal) expected.push_back("complete " + c);
    for (const auto& c : column)
        if (c != "4,4") expected.push_back("complete " + c);  // the crossing is cleared once
    EXPECT_EQ(rec.events, expected);
    EXPECT_TRUE(Occupied(board).empty());
}

TEST(BoardDrop, NoLineIsOneEvent) {
    Board board(SevenCellGrid());
    Recorder rec;
    rec.WatchBoard(board);
    rec.WatchCells(board, false);
    PlacedFigure f(kColumn2, {1, 0});
    f.view->events = &rec.events;
    EXPECT_TRUE(board.TryAddedFigure(*f.figure));
    EXPECT_EQ(rec.events, (S{"connect 1,0", "connect 1,1", "destroy view", "no lines"}));
    EXPECT_EQ(Occupied(board), (V{{1, 0}, {1, 1}}));
    // The board holds the figure's own cell object, not a copy of it.
    EXPECT_EQ(board.GetCell({1, 1})->GetCell(), f.figure->Cells()[1].get());
}

TEST(BoardDrop, RefusedDropsChangeNothing) {
    struct Case {
        const char* name;
        HexBoardConfig figureGrid;
        Vec2Int start;
        bool withView = true;
        bool sameCentreTwice = false;
    };
    // The taken cell is (1, 1). A column from (2, 2) would need (2, 3), which the board lacks. One
    // from (1, 0) has a free first cell and a taken second one, so a board that connected cells
    // before checking the whole figure would leave it half placed.
    const Case cases[] = {
        {"half off the board", kColumn2, {2, 2}},
        {"outside the outline", kSingle, {0, 0}},
        {"over an occupied cell", kSingle, {1, 1}},
        {"partly over an occupied cell", kColumn2, {1, 0}},
        {"without a view", kSingle, {0, 1}, false},
        {"two cells over one board cell", kColumn2, {0, 1}, true, true},
        {"a figure without cells", Grid({}), {0, 1}},
    };
    for (const Case& c : cases) {
        engine::LogCapture quiet;
        Board board(SevenCellGrid({{1, 1}}));
        Recorder rec;
        rec.WatchBoard(board);
        rec.WatchCells(board);
        PlacedFigure f(c.figureGrid, c.start);
        // The view object is still owned by f.view, so its destroyed count can be read below.
        if (!c.withView) f.figure->SetView(nullptr);
        if (c.sameCentreTwice) {
            const Vec2 p = HexBoardExtensions::GetCellPosition(kCellSize, c.start);
            // Both centres lie on the free cell (0, 1), so neither the outline nor an occupied
            // cell can be the cause of this refusal.
            f.view->SetPositions({p, p});
        }
        EXPECT_FALSE(board.TryAddedFigure(*f.figure)) << c.name;
        EXPECT_TRUE(rec.events.empty()) << c.name;
        EXPECT_EQ(f.view->destroyed, 0) << c.name;
        EXPECT_EQ(Occupied(board), (V{{1, 1}})) << c.name;
    }
}

TEST(BoardHover, MarksCellsUnderTheFigureAndReportsEveryCell) {
    Board board(SevenCellGrid({{2, 2}}));
    Recorder rec;
    rec.WatchBoard(board);
    rec.WatchCells(board);
    PlacedFigure f(kColumn2, {2, 2}, 5);
    // Half off the board: only (2, 2) is under it, occupied or not.
    board.CheckFigure(*f.figure);
    EXPECT_EQ(rec.events, (S{"check 5", "selected 0,1 off", "selected 0,2 off", "selected 1,0 off",
                             "selected 1,1 off", "selected 1,2 off", "selected 2,1 off", "selected 2,2 on"}));
    // Moving on clears the old marks.
    rec.events.clear();
    f.view->PlaceFirstCellOver({1, 0});
    board.CheckFigure(*f.figure);
    EXPECT_EQ(rec.events, (S{"check 5", "selected 0,1 off", "selected 0,2 off", "selected 1,0 on",
                             "selected 1,1 on", "selected 1,2 off", "selected 2,1 off", "selected 2,2 off"}));
    // Small jitter (less than half a cell) keeps the same cells.
    rec.events.clear();
    // Column centres are 75 apart and rows 86, so the shift of 20 and 30 stays below half a step,
    // 37.5 and 43.
    f.view->PlaceFirstCellOver({1, 0}, {20.f, 30.f});
    board.CheckFigure(*f.figure);
    // Entry 0 is the check event, so board cell k is entry k + 1; (1, 0) is cell 2.
    EXPECT_EQ(rec.events[3], "selected 1,0 on");
    EXPECT_EQ(rec.events[4], "selected 1,1 on");

    rec.events.clear();
    // The false variant drops the marks without telling the listeners. The true one, used below,
    // reports "off" for all seven cells, whether they were marked or not.
    board.ResetCells(false);
    EXPECT_TRUE(rec.events.empty());
    EXPECT_FALSE(board.GetCell({1, 0})->IsSelected());
    board.CheckFigure(*f.figure);
    rec.events.clear();
    board.ResetCells(true);
    ASSERT_EQ(rec.events.size(), 7u);
    for (const auto& e : rec.events) EXPECT_NE(e.find(" off"), std::string::npos);
}

// Placing figure cells (0,0),(1,0) with the first cell on (1,0) needs (1,0) and (2,1); on (2,0)
// it needs (2,0) and (3,0). Each case: exactly those free fits; any of them taken does not; and a
// real drop over the start takes exactly those cells.
TEST(BoardFit, OddColumnShiftsMoveTheRaisedColumns) {
    struct Case {
        const char* name;
        V figure;
        Vec2Int start;
        V needs;  // empty: it never fits
    };
    // The figure (1, 0), (2, 0) steps down to the right. From (2, 1) that step leads to (3, 0),
    // and from (1, 1) to (2, 1). From (2, 0) it would lead to (3, -1), so that start cannot fit.
    const Case cases[] = {
        {"even figure, start 0,0", {{0, 0}, {1, 0}}, {0, 0}, {{0, 0}, {1, 0}}},
        {"even figure, odd shift to 1,0", {{0, 0}, {1, 0}}, {1, 0}, {{1, 0}, {2, 1}}},
        {"even figure, even shift to 2,0", {{0, 0}, {1, 0}}, {2, 0}, {{2, 0}, {3, 0}}},
        {"even figure, odd shift to 3,1", {{0, 0}, {1, 0}}, {3, 1}, {{3, 1}, {4, 2}}},
        {"odd first column, shift to 2,1", {{1, 0}, {2, 0}}, {2, 1}, {{2, 1}, {3, 0}}},
        {"odd first column, shift to 1,1", {{1, 0}, {2, 0}}, {1, 1}, {{1, 1}, {2, 1}}},
        {"odd first column, shift off the board", {{1, 0}, {2, 0}}, {2, 0}, {}},
        {"three columns, odd shift", {{0, 1}, {1, 1}, {2, 0}}, {1, 1}, {{1, 1}, {2, 2}, {3, 0}}},
    };
    V rectangle;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 4; ++y) rectangle.push_back({x, y});
    // Cells that are not named are taken, not missing: the board keeps its outline, and just the
    // named cells are free.
    auto boardWithFree = [&](const V& free) {
        V taken;
        for (Vec2Int i : rectangle)
            if (std::find(free.begin(), free.end(), i) == free.end()) taken.push_back(i);
        return Grid(free, taken);
    };
    for (const Case& c : cases) {
        const auto figure = Figure::Create(0, Grid(c.figure));
        if (c.needs.empty()) {
            Board open(Grid(rectangle));
            // The whole rectangle is free here, so the refusal can come from the edge alone.
            EXPECT_FALSE(open.IsCanAddFigureForCell(c.start, *figure)) << c.name;
            continue;
        }
        Board exact(boardWithFree(c.needs));
        EXPECT_TRUE(exact.IsCanAddFigureForCell(c.start, *figure)) << c.name;
        EXPECT_TRUE(exact.IsCanAddFigure(*figure)) << c.name;
        for (Vec2Int taken : c.needs) {
            V fewer = c.needs;
            std::erase(fewer, taken);
            Board blocked(boardWithFree(fewer));
            EXPECT_FALSE(blocked.IsCanAddFigureForCell(c.start, *figure)) << c.name;
        }
        Recorder rec;
        rec.WatchCells(exact, false);
        PlacedFigure dropped(Grid(c.figure), c.start);
        EXPECT_TRUE(exact.TryAddedFigure(*dropped.figure)) << c.name;
        S connects;
        for (Vec2Int i : c.needs) connects.push_back("connect " + Str(i));
        // The drop fills the last free cells of the board, so lines are cleared and "complete"
        // events follow. Just the connects at the front are compared.
        EXPECT_EQ(S(rec.events.begin(), rec.events.begin() + static_cast<long>(connects.size())), connects)
            << c.name;
    }
}

// The fit test must agree with a real drop of the figure's drawn shape over every start cell,
// for every standard shape, on a half-filled board.
TEST(BoardFit, AgreesWithDroppingTheDrawnShapeEverywhere) {
    // A generator of its own with a fixed seed gives the same board in each run and leaves the
    // shared one untouched.
    engine::Random random(1234);
    HexBoardConfig grid = HexGrids::MakeHexagonBoard(5);
    for (auto& code : grid.Cells)
        if (code == "1" && random.Range(0, 2) == 1) code = "2";
    Board board(grid);
    int fits = 0, refusals = 0;
    for (const HexBoardConfig& shape : HexGrids::StandardFigureShapes()) {
        PlacedFigure f(shape, {0, 0});
        bool any = false;
        for (const auto& start : board.Cells()) {
            f.view->PlaceFirstCellOver(start->Index());
            const auto under = board.GetSelectedBoardCells(*f.figure);
            bool dropWouldFit = under.size() == f.figure->Cells().size();
            for (const BoardCell* c : under) dropWouldFit = dropWouldFit && c->IsFree();
            EXPECT_EQ(board.IsCanAddFigureForCell(start->Index(), *f.figure), dropWouldFit)
                << "shape " << &shape - &HexGrids::StandardFigureShapes()[0] << " at " << Str(start->Index());
            any = any || dropWouldFit;
            (dropWouldFit ? fits : refusals)++;
        }
        // The search over the whole board must give true exactly when at least one single start
        // does.
        EXPECT_EQ(board.IsCanAddFigure(*f.figure), any);
    }
    // If the board let everything through, or nothing, the comparison above would prove little;
    // both answers have to occur.
    EXPECT_GT(fits, 0);
    EXPECT_GT(refusals, 0);
}

// A figure whose cell centres lie exactly on the border between two board cells (a rounding
// tie of the column, of the row, or both) is still mapped in its own shape, for every standard
// shape. On a column or row tie both sides are equally near, so a figure that fits on one side
// is placed there; at a corner the neighbour in the next column is nearer and is taken even
// where the figure then hangs over the board's edge (the drop is refused, never bent).
TEST(BoardMapping, TiesOnCellBordersKeepTheShape) {
    // 0.375 w is 37.5, half of the column step of 75, and 0.5 h is 43, half of the row step.
    const float w = kCellSize.x, h = kCellSize.y;
    // Column centres are 0.75 w apart, row centres h apart.
    struct Tie {
        Vec2 shift;
        // True demands a placement. False leaves the result open: the figure may be placed in its
        // shape or refused whole.
        bool placed;
    };
    const Tie ties[] = {{{0.375f * w, 0.f}, true},       {{-0.375f * w, 0.f}, true},
                        {{0.f, 0.5f * h}, true},         {{0.f, -0.5f * h}, true},
                        {{0.375f * w, 0.5f * h}, false}, {{-0.375f * w, -0.5f * h}, false},
                        {{0.375f * w, -0.5f * h}, false}};
    const auto shapes = HexGrids::StandardFigureShapes();
    const auto names = HexGrids::StandardFigureNames();
    for (size_t s = 0; s < shapes.size(); ++s) {
        // Even and odd columns are both tried, because the row shift between neighbours depends on
        // the column.
        for (Vec2Int start : {Vec2Int{3, 3}, Vec2Int{4, 4}, Vec2Int{4, 3}, Vec2Int{3, 4}}) {
            for (const Tie& tie : ties) {
                SCOPED_TRACE(names[s] + " at " + Str(start) + " shifted " + std::to_string(tie.shift.x) +
                             "," + std::to_string(tie.shift.y));
                Board board(HexGrids::MakeHexagonBoard(5));
                PlacedFigure f(shapes[s], {0, 0});
                // The unshifted figure fits here, so a refusal further down is due to the shift.
                ASSERT_TRUE(board.IsCanAddFigureForCell(start, *f.figure));
                f.view->PlaceFirstCellOver(start, tie.shift);
                const std::vector<BoardCell*> under = board.GetSelectedBoardCells(*f.figure);
                const size_t n = f.figure->Cells().size();
                if (tie.placed) {
                    ASSERT_EQ(under.size(), n);
                }
                if (under.size() == n) {
                    EXPECT_TRUE(Board::IsFigureShape(*f.figure, under));
                    EXPECT_TRUE(board.TryAddedFigure(*f.figure));
                    // Lines on this board have at least 5 cells. A count of n also shows that the
                    // drop did not complete and clear one.
                    EXPECT_EQ(Occupied(board).size(), n);
                } else {
                    EXPECT_FALSE(board.TryAddedFigure(*f.figure));
                    EXPECT_TRUE(Occupied(board).empty());
                }
            }
        }
    }
}

// A figure dropped with its centres a little past half a column beside the cells it covers,
// near their middle rows, still lies over those cells' hexagons (a hexagon is wider there than
// the column step) and is placed there. A pointer on a column's centre puts a two-column figure
// just there.
TEST(BoardMapping, CentresPastHalfAColumnButInsideTheHexagonArePlaced) {
    const float w = kCellSize.x, h = kCellSize.y;
    // The cells are flat-topped, 100 wide and 86 high: a hexagon reaches 50 to the side on its
    // middle row and about 43 at a height of 0.142 h, which is 12.2. Shifts of 45 and 38.2 are
    // therefore still inside, although past the 37.5 at which the column alone would round to the
    // next one.
    const Vec2 shifts[] = {{0.382f * w, 0.142f * h},   {-0.382f * w, 0.142f * h}, {0.382f * w, -0.142f * h},
                           {-0.382f * w, -0.142f * h}, {0.45f * w, 0.f},          {-0.45f * w, 0.02f * h}};
    const auto shapes = HexGrids::StandardFigureShapes();
    const auto names = HexGrids::StandardFigureNames();
    for (size_t s = 0; s < shapes.size(); ++s) {
        for (Vec2Int start : {Vec2Int{3, 3}, Vec2Int{4, 4}}) {
            for (Vec2 shift : shifts) {
                SCOPED_TRACE(names[s] + " at " + Str(start) + " shifted " + std::to_string(shift.x) + "," +
                             std::to_string(shift.y));
                Board board(HexGrids::MakeHexagonBoard(5));
                PlacedFigure f(shapes[s], {0, 0});
                ASSERT_TRUE(board.IsCanAddFigureForCell(start, *f.figure));
                f.view->PlaceFirstCellOver(start, shift);
                const std::vector<BoardCell*> under = board.GetSelectedBoardCells(*f.figure);
                ASSERT_EQ(under.size(), f.figure->Cells().size());
                // The first cell shows that the figure landed on the start itself and not, as a
                // whole, one column over.
                EXPECT_EQ(Str(under.front()->Index()), Str(start));
                EXPECT_TRUE(board.TryAddedFigure(*f.figure));
            }
        }
    }
}

// A view that draws something else than the figure's shape never gets that shape onto the board:
// the drop is refused and nothing changes.
TEST(BoardMapping, DrawnShapesOtherThanTheFigureAreRefused) {
    const HexBoardConfig diagonal = Grid({{0, 0}, {1, 0}});  // two cells, rising to the right
    const HexBoardConfig bent = Grid({{0, 0}, {0, 1}, {1, 1}});
    auto centre = [](Vec2Int i) { return HexBoardExtensions::GetCellPosition(kCellSize, i); };
    auto shrunk = [&](std::vector<Vec2Int> cells, float scale) {
        // The cells drawn at a smaller scale around the first one.
        std::vector<Vec2> out;
        // At 0.3 the diagonal's step to its second cell, (75, 43), shrinks to (22.5, 12.9), so
        // both centres lie over the first cell.
        for (Vec2Int c : cells) out.push_back(centre(cells[0]) + (centre(c) - centre(cells[0])) * scale);
        return out;
    };
    struct Case {
        const char* name;
        HexBoardConfig grid;
        std::vector<Vec2> positions;
    };
    // In the first two rows the points lie on the centres of free cells, so checks of outline and
    // occupancy would pass them; it takes the comparison of shapes to refuse them.
    const Case cases[] = {
        {"diagonal drawn as a column", diagonal, {centre({4, 4}), centre({4, 5})}},
        {"diagonal drawn two columns wide", diagonal, {centre({4, 4}), centre({6, 4})}},
        {"diagonal drawn at 0.3 of its size", diagonal, shrunk({{4, 4}, {5, 4}}, 0.3f)},
        {"bent figure with its last cell moved", bent, {centre({4, 4}), centre({4, 5}), centre({3, 5})}},
        {"bent figure drawn at 0.4 of its size", bent, shrunk({{4, 4}, {4, 5}, {5, 5}}, 0.4f)},
        {"bent figure with a cell far off", bent, {centre({4, 4}), centre({4, 5}), {-1e9f, -1e9f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture quiet;
        Board board(HexGrids::MakeHexagonBoard(5));
        PlacedFigure f(c.grid, {0, 0});
        f.view->SetPositions(c.positions);
        const std::vector<BoardCell*> under = board.GetSelectedBoardCells(*f.figure);
        // A list shorter than the figure is how the mapping tells of a mismatch, so comparing the
        // two counts is enough to know that a drop is refused.
        EXPECT_LT(under.size(), f.figure->Cells().size());
        EXPECT_FALSE(board.TryAddedFigure(*f.figure));
        EXPECT_TRUE(Occupied(board).empty());
        EXPECT_EQ(f.view->destroyed, 0);
    }
}

// The shape check itself: the figure's cells moved by one offset, with the odd-column shift.
TEST(BoardMapping, ShapeCheckFollowsTheOddColumnShift) {
    Board board(HexGrids::MakeHexagonBoard(5));
    PlacedFigure f(Grid({{0, 0}, {1, 0}}), {0, 0});
    auto cells = [&](std::vector<Vec2Int> at) {
        std::vector<BoardCell*> out;
        for (Vec2Int i : at) out.push_back(board.GetCell(i));
        return out;
    };
    // From an even column to the odd one on the right the second cell keeps its row; from an
    // odd column it goes one row up.
    EXPECT_TRUE(Board::IsFigureShape(*f.figure, cells({{4, 4}, {5, 4}})));
    EXPECT_TRUE(Board::IsFigureShape(*f.figure, cells({{3, 4}, {4, 5}})));
    EXPECT_FALSE(Board::IsFigureShape(*f.figure, cells({{3, 4}, {4, 4}})));
    // The right two cells in reverse order fail: the list is matched entry by entry with the
    // figure's cells.
    EXPECT_FALSE(Board::IsFigureShape(*f.figure, cells({{5, 4}, {4, 4}})));
    EXPECT_FALSE(Board::IsFigureShape(*f.figure, cells({{4, 4}})));
    EXPECT_FALSE(Board::IsFigureShape(*f.figure, {}));
}

TEST(BoardFit, FullEmptyAndCelllessCases) {
    V all = {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 1}, {2, 2}};
    Board full(Grid({}, all));
    Board open(SevenCellGrid());
    engine::LogCapture log;
    const auto noCells = Figure::Create(9, Grid({}));
    EXPECT_EQ(log.Lines().size(), 1u);  // an authoring error, logged once when the figure is built
    for (const auto& shape : HexGrids::StandardFigureShapes()) {
        const auto f = Figure::Create(0, shape);
        EXPECT_FALSE(full.IsCanAddFigure(*f));
    }
    // Three cells in a column fit column 1 alone, and four exceed the longest column.
    EXPECT_TRUE(open.IsCanAddFigure(*Figure::Create(0, Grid({{0, 0}, {0, 1}, {0, 2}}))));
    EXPECT_FALSE(open.IsCanAddFigure(*Figure::Create(0, Grid({{0, 0}, {0, 1}, {0, 2}, {0, 3}}))));
    EXPECT_FALSE(open.IsCanAddFigure(*noCells));
    // In C++ -3 % 2 is -1, so a test for a remainder of exactly 1 would take negative odd columns
    // for even ones.
    EXPECT_TRUE(Board::IsOdd(-3));
    EXPECT_FALSE(Board::IsOdd(-4));
}

TEST(BoardClear, TestCellsStartOccupiedAndClearWithTheBoard) {
    Board board(SevenCellGrid({{0, 1}, {2, 2}}));
    for (Vec2Int i : {Vec2Int{0, 1}, Vec2Int{2, 2}}) {
        ASSERT_NE(board.GetCell(i)->GetCell(), nullptr);
        // A cell that the board creates for itself has the index (0, 0), whatever board cell it
        // sits on.
        EXPECT_EQ(board.GetCell(i)->GetCell()->Index(), (Vec2Int{0, 0}));
        EXPECT_EQ(board.GetCell(i)->GetCell()->GetTarget(), nullptr);
    }
    // The test cells count for lines and are cleared by them.
    Recorder lines;
    lines.WatchBoard(board);
    lines.WatchCells(board, false);
    PlacedFigure f(kSingle, {1, 1});
    ASSERT_TRUE(board.TryAddedFigure(*f.figure));
    // No view event appears because the view was not given the recorder's list.
    EXPECT_EQ(lines.events,
              (S{"connect 1,1", "lines [0,1 1,1 2,2]", "complete 0,1", "complete 1,1", "complete 2,2"}));
    EXPECT_TRUE(Occupied(board).empty());

    Board again(SevenCellGrid({{0, 1}}));
    PlacedFigure g(kSingle, {1, 2});
    ASSERT_TRUE(again.TryAddedFigure(*g.figure));
    // Attached after the drop, the recorder hooks the cells already on the board. Clear then gives
    // just their completions, with no lines or selection event.
    Recorder rec;
    rec.WatchBoard(again);
    rec.WatchCells(again);
    again.Clear();
    EXPECT_EQ(rec.events, (S{"complete 0,1", "complete 1,2"}));
    EXPECT_TRUE(Occupied(again).empty());
    again.Clear();  // nothing left to clear
    EXPECT_EQ(rec.events.size(), 2u);
}

TEST(BoardLifetime, FigureDroppedWhileAListenerLetsGoOfIt) {
    Board board(SevenCellGrid());
    Pocket pocket;
    FakeFigureView* view = nullptr;
    {
        PlacedFigure f(kSingle, {1, 1});
        // Taking the view out of the helper keeps it alive past the block, which leaves the pocket
        // as the figure's single owner. Otherwise the view would be deleted while the figure still
        // points at it.
        view = f.view.release();
        pocket.AddedFigure(f.figure);
    }
    std::unique_ptr<FakeFigureView> ownView(view);
    // A weak pointer watches the cell without keeping it alive; a shared one would hide a lifetime
    // mistake.
    std::weak_ptr<tavik::mirrun::Cell> cell = pocket.Figures()[0]->Cells()[0];
    // The listener removes the figure from the pocket, its only holder, in the middle of the drop.
    board.GetCell({1, 1})->OnConnectCell.Add(
        [&](tavik::mirrun::Cell&) { pocket.RemoveFigure(*pocket.Figures()[0]); });
    // The listener removes the passed figure while the call is running, and the view is still to
    // be destroyed after that, so the drop may not rely on the pocket to keep the figure alive.
    EXPECT_TRUE(board.TryAddedFigure(*pocket.Figures()[0]));
    EXPECT_TRUE(pocket.IsEmpty());
    EXPECT_EQ(view->destroyed, 1);
    // The figure is gone; its cell lives on in the board cell.
    EXPECT_FALSE(cell.expired());
    EXPECT_EQ(board.GetCell({1, 1})->GetCell(), cell.lock().get());
}

TEST(FigureModel, CellsTargetsAndTouchEvents) {
    const HexBoardConfig shape = Grid({{1, 0}, {0, 1}, {1, 1}, {0, 2}});
    const auto plain = Figure::Create(4, shape);
    V order;
    for (const auto& c : plain->Cells()) order.push_back(c->Index());
    EXPECT_EQ(order, (V{{0, 1}, {0, 2}, {1, 0}, {1, 1}}));  // grid order: lowest of the leftmost column first
    for (const auto& c : plain->Cells()) EXPECT_EQ(c->GetTarget(), nullptr);

    // The marked cell is drawn from the shared generator; the seed makes the 40 draws repeat from
    // run to run.
    engine::Random::Shared().Seed(42);
    std::set<int> chosen;
    for (int k = 0; k < 40; ++k) {
        const auto marked = Figure::Create(k, shape, true, 7);
        int targets = 0;
        for (size_t i = 0; i < marked->Cells().size(); ++i) {
            if (const auto* t = marked->Cells()[i]->GetTarget()) {
                ++targets;
                EXPECT_EQ(t->Id(), 7);
                chosen.insert(static_cast<int>(i));
            }
        }
        EXPECT_EQ(targets, 1);
    }
    EXPECT_EQ(chosen.size(), 4u);  // every cell can be the one

    S events;
    // Began records x and moved records y, so the nonzero part of each point shows up in the text.
    plain->OnTouchBegan.Add([&](Figure& f, Vec2 p) {
        events.push_back("began " + std::to_string(f.Id()) + " " + std::to_string(int(p.x)));
    });
    plain->OnTouchMoved.Add([&](Figure& f, Vec2 p) {
        events.push_back("moved " + std::to_string(f.Id()) + " " + std::to_string(int(p.y)));
    });
    plain->OnTouchEnded.Add([&](Figure& f) { events.push_back("ended " + std::to_string(f.Id())); });
    plain->TouchBegan({3.f, 0.f});
    plain->TouchMoved({0.f, 8.f});
    plain->TouchEnded();
    EXPECT_EQ(events, (S{"began 4 3", "moved 4 8", "ended 4"}));
    plain->Destroy();  // no view: nothing happens
}

TEST(FigureModel, PocketAddsThenAnnouncesAndRemovesSilently) {
    Pocket pocket;
    S events;
    // The listener reads the pocket's size: "1 of 1" shows that the figure is already inside when
    // it is announced.
    pocket.OnAddedFigure.Add([&](Figure& f) {
        events.push_back("added " + std::to_string(f.Id()) + " of " +
                         std::to_string(pocket.Figures().size()));
    });
    const auto a = Figure::Create(1, kSingle);
    const auto b = Figure::Create(2, kSingle);
    pocket.AddedFigure(a);
    pocket.AddedFigure(b);
    EXPECT_EQ(events, (S{"added 1 of 1", "added 2 of 2"}));
    pocket.RemoveFigure(*a);
    // Removing a figure that is no longer there must leave the other one in place.
    pocket.RemoveFigure(*a);
    EXPECT_EQ(pocket.Figures().size(), 1u);
    EXPECT_EQ(pocket.Figures()[0], b);
    pocket.RemoveFigure(*b);
    EXPECT_TRUE(pocket.IsEmpty());
    EXPECT_EQ(events.size(), 2u);
    engine::LogCapture log;
    pocket.AddedFigure(nullptr);
    EXPECT_TRUE(pocket.IsEmpty());
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
