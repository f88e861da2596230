// The two placement paths of the board agree: the fit test (IsCanAddFigure, which decides a loss)
// and the drop (TryAddedFigure, which maps the figure view's drawn cells onto the board). Checked
// over every shipped shape, every board outline and many seeded random boards with holes and
// taken cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "RulesTestSupport.h"
#include "engine/base/Random.h"
#include "mirrun/rules/Board.h"
#include "mirrun/rules/BoardConfigJson.h"
#include "mirrun/rules/HexGrids.h"

namespace {

using namespace rules_test;
using tavik::HexBoardConfig;
using tavik::HexGrids;
using tavik::mirrun::Board;
using tavik::mirrun::BoardCell;
using tavik::mirrun::Figure;
using Cells = std::vector<Vec2Int>;

// A hexagon board of a random side with random holes ("empty") and random taken cells ("test").
HexBoardConfig RandomBoard(engine::Random& random) {
    HexBoardConfig grid = HexGrids::MakeHexagonBoard(random.Range(3, 7));
    const int32_t holes = random.Range(0, 15);
    const int32_t taken = random.Range(0, 60);
    for (auto& code : grid.Cells) {
        if (code != "1") continue;
        const int32_t roll = random.Range(0, 100);
        if (roll < holes)
            code = "0";
        else if (roll < holes + taken)
            code = "2";
    }
    return grid;
}

// The cells the fit test counts: for every start board cell it accepts, the cells it checked.
std::map<std::tuple<int32_t, int32_t>, Cells> FitPlacements(const Board& board, const Figure& figure) {
    std::map<std::tuple<int32_t, int32_t>, Cells> placements;
    for (const auto& start : board.Cells()) {
        const Vec2Int s = start->Index();
        if (!board.IsCanAddFigureForCell(s, figure)) continue;
        Cells cells;
        for (Vec2Int d : figure.CellOffsetsAt(s.x)) cells.push_back(s + d);
        placements[{s.x, s.y}] = cells;
    }
    return placements;
}

// One drop of a fresh figure drawn with its first cell's centre at `firstCentre`: the board
// cells it filled, in figure cell order, or nothing when the drop was refused. A board that took
// the figure is built again from its grid.
struct Dropper {
    const HexBoardConfig& grid;
    const HexBoardConfig& shape;
    std::unique_ptr<Board> board = std::make_unique<Board>(grid);

    std::optional<Cells> Drop(Vec2 firstCentre) {
        PlacedFigure f(shape, {0, 0});
        const Vec2 move =
            firstCentre - HexBoardExtensions::GetCellPosition(kCellSize, f.figure->Cells()[0]->Index());
        std::vector<Vec2> positions;
        for (const auto& c : f.figure->Cells())
            positions.push_back(HexBoardExtensions::GetCellPosition(kCellSize, c->Index()) + move);
        f.view->SetPositions(positions);
        Cells filled;
        std::vector<engine::Connection> watching;
        for (const auto& bc : board->Cells())
            watching.push_back(bc->OnConnectCell.Connect(
                [&filled, cell = bc.get()](tavik::mirrun::Cell&) { filled.push_back(cell->Index()); }));
        const bool accepted = board->TryAddedFigure(*f.figure);
        watching.clear();
        if (!accepted) {
            EXPECT_TRUE(filled.empty());
            return std::nullopt;
        }
        board = std::make_unique<Board>(grid);
        return filled;
    }
};

}  // namespace

TEST(PlacementProperty, FitTestAndDropsAgreeOnEveryShippedShapeAndRandomBoards) {
    const auto shapes =
        tavik::BoardConfigJson::LoadListFile(std::string(MIRRUN_ASSETS_DIR) + "/grids/figures.json");
    ASSERT_TRUE(shapes.has_value());
    ASSERT_FALSE(shapes->empty());
    const auto shippedBoard =
        tavik::BoardConfigJson::LoadFile(std::string(MIRRUN_ASSETS_DIR) + "/grids/board_hex5.json");
    ASSERT_TRUE(shippedBoard.has_value());

    engine::Random random(20270110);
    std::vector<HexBoardConfig> boards = {*shippedBoard};
    for (const auto& outline : HexGrids::BoardOutlines()) boards.push_back(outline.grid);
    for (int k = 0; k < 24; ++k) boards.push_back(RandomBoard(random));

    int fitting = 0, notFitting = 0, acceptedOffCentre = 0;
    for (size_t b = 0; b < boards.size(); ++b) {
        for (size_t s = 0; s < shapes->size(); ++s) {
            SCOPED_TRACE("board " + std::to_string(b) + ", shape " + std::to_string(s));
            const HexBoardConfig& shape = (*shapes)[s];
            const Board board(boards[b]);
            Dropper dropper{boards[b], shape};
            const auto figure = Figure::Create(0, shape);
            const auto placements = FitPlacements(board, *figure);
            EXPECT_EQ(board.IsCanAddFigure(*figure), !placements.empty());
            (placements.empty() ? notFitting : fitting)++;

            // Each placement the fit test counts is the drawn shape moved as a whole, and a drop
            // with the first cell over its start cell's centre is accepted onto exactly those cells.
            for (const auto& [start, cells] : placements) {
                const Vec2 move = HexBoardExtensions::GetCellPosition(kCellSize, cells[0]) -
                                  HexBoardExtensions::GetCellPosition(kCellSize, figure->Cells()[0]->Index());
                for (size_t i = 0; i < cells.size(); ++i) {
                    const Vec2 d =
                        HexBoardExtensions::GetCellPosition(kCellSize, cells[i]) -
                        HexBoardExtensions::GetCellPosition(kCellSize, figure->Cells()[i]->Index()) - move;
                    EXPECT_LT(std::abs(d.x) + std::abs(d.y), 0.01f)
                        << "start " << Str(cells[0]) << " cell " << i;
                }
                const auto filled = dropper.Drop(HexBoardExtensions::GetCellPosition(kCellSize, cells[0]));
                EXPECT_EQ(filled, std::optional<Cells>(cells)) << "start " << Str(cells[0]);
            }

            // Drops anywhere over the board and a cell beyond its edge: each accepted one fills
            // one of the placements the fit test counts, with the first cell on its start.
            Vec2 low = HexBoardExtensions::GetCellPosition(kCellSize, board.Cells().front()->Index());
            Vec2 high = low;
            for (const auto& bc : board.Cells()) {
                const Vec2 p = HexBoardExtensions::GetCellPosition(kCellSize, bc->Index());
                low = {std::min(low.x, p.x), std::min(low.y, p.y)};
                high = {std::max(high.x, p.x), std::max(high.y, p.y)};
            }
            for (int k = 0; k < 120; ++k) {
                const Vec2 at{random.Range(low.x - kCellSize.x, high.x + kCellSize.x),
                              random.Range(low.y - kCellSize.y, high.y + kCellSize.y)};
                const auto filled = dropper.Drop(at);
                if (!filled) continue;
                const auto it = placements.find({(*filled)[0].x, (*filled)[0].y});
                ASSERT_NE(it, placements.end())
                    << "accepted a placement the fit test does not count, at " << at.x << "," << at.y;
                EXPECT_EQ(*filled, it->second);
                ++acceptedOffCentre;
            }
        }
    }
    // The boards are varied enough to see both outcomes and accepted drops off the cell centres.
    EXPECT_GT(fitting, 0);
    EXPECT_GT(notFitting, 0);
    EXPECT_GT(acceptedOffCentre, 0);
}
