/*
 * Checks the hexagon board, the board outlines and the figure shapes that HexGrids builds in code,
 * and that the shipped JSON files hold the same grids. The shape test works on plain cell lists
 * and decides adjacency through the neighbour tables, while the outline test builds a Board from
 * each grid and measures the lines found there. Lists from different sources are paired by index,
 * so their order matters as well as their content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "mirrun/rules/Board.h"
#include "mirrun/rules/BoardConfigJson.h"
#include "mirrun/rules/HexBoardExtensions.h"
#include "mirrun/rules/HexGrids.h"
#include "support/TempFolder.h"

namespace {

using engine::Vec2Int;
using tavik::BoardConfigJson;
using tavik::HexBoardConfig;
using tavik::HexBoardExtensions;
using tavik::HexGrids;

// The offsets to a cell's neighbours depend on whether its column is odd or even, so the table is
// picked by the column of `a`, the cell the offsets are added to.
bool Touch(Vec2Int a, Vec2Int b) {
    const auto& table = (a.x & 1) ? HexBoardExtensions::Neighbors1 : HexBoardExtensions::Neighbors2;
    for (Vec2Int d : table)
        if (a + d == b) return true;
    return false;
}

TEST(HexGrids, SideFiveBoard) {
    const HexBoardConfig grid = HexGrids::MakeHexagonBoard(5);
    EXPECT_EQ(grid.Size, (Vec2Int{9, 9}));
    const auto cells = grid.GetIndexesForName("fill");
    EXPECT_EQ(cells.size(), 61u);
    // Column heights 5 6 7 8 9 8 7 6 5.
    int heights[9] = {};
    for (Vec2Int c : cells) ++heights[c.x];
    // The middle column is x = 4: x = 0 gives 9 - 4 = 5 cells and x = 4 gives 9, and the nine
    // heights add up to the 61 above.
    for (int x = 0; x < 9; ++x) EXPECT_EQ(heights[x], 9 - std::abs(x - 4)) << x;
    EXPECT_EQ(grid.GetCellValue(4, 0), "1");
    EXPECT_EQ(grid.GetCellValue(4, 8), "1");
}

TEST(HexGrids, StandardShapesAreDistinctConnectedFigures) {
    const auto shapes = HexGrids::StandardFigureShapes();
    const auto names = HexGrids::StandardFigureNames();
    ASSERT_GE(shapes.size(), 20u);
    // Fatal on a mismatch, because `names[k]` is read below with an index that runs over the
    // shapes.
    ASSERT_EQ(names.size(), shapes.size());
    std::set<std::vector<Vec2Int>> distinct;
    for (size_t k = 0; k < shapes.size(); ++k) {
        const auto cells = shapes[k].GetIndexesForName("fill");
        ASSERT_FALSE(cells.empty()) << names[k];
        // The repeat check at the end compares raw cell lists, so the same figure shifted sideways
        // would pass as a new one if shapes could start in another column.
        EXPECT_EQ(cells.front().x, 0) << names[k];
        EXPECT_TRUE(shapes[k].GetIndexesForName("test").empty()) << names[k];
        // Connected: every cell is reachable from the first through touching cells.
        std::set<std::pair<int, int>> reached = {{cells[0].x, cells[0].y}};
        // Each round carries the reach at least one touching step further, and no cell of a
        // connected figure is more than size - 1 steps from the first, so this many rounds is
        // enough.
        for (size_t round = 0; round < cells.size(); ++round)
            for (Vec2Int a : cells)
                for (Vec2Int b : cells)
                    if (reached.count({a.x, a.y}) && Touch(a, b)) reached.insert({b.x, b.y});
        EXPECT_EQ(reached.size(), cells.size()) << names[k];
        // A bent shape is a line of three plus a cell that touches only the line's end.
        if (names[k].starts_with("bent")) {
            ASSERT_EQ(cells.size(), 4u);
            int touchingOne = 0;
            for (Vec2Int a : cells) {
                int n = 0;
                for (Vec2Int b : cells) n += Touch(a, b) ? 1 : 0;
                touchingOne += n == 1 ? 1 : 0;
            }
            // Along a bent shape the touch counts are 1, 2, 2, 1, which gives two. A fourth cell
            // on the middle of the line would give three cells with one neighbour, and one
            // touching both the middle and an end would leave just one.
            EXPECT_EQ(touchingOne, 2) << names[k];
        }
        EXPECT_TRUE(distinct.insert(cells).second) << names[k] << " repeats a shape";
    }
    EXPECT_EQ(distinct.size(), shapes.size());
}

// The shipped grid files hold exactly what the code builds. Run with MIRRUN_WRITE_GRIDS=1 to
// write them again after changing the shapes.
TEST(HexGrids, ShippedFilesMatchTheCode) {
    const std::string dir = std::string(MIRRUN_ASSETS_DIR) + "/grids/";
    const auto shapes = HexGrids::StandardFigureShapes();
    // Only the variable's presence counts, so even a value of 0 writes the files. Writing comes
    // before the comparisons, which then read back the new files.
    if (std::getenv("MIRRUN_WRITE_GRIDS")) {
        for (const auto& outline : HexGrids::BoardOutlines())
            testsupport::WriteBytes(dir + "board_" + outline.name + ".json",
                                    BoardConfigJson::ToText(outline.grid));
        testsupport::WriteBytes(dir + "figures.json", BoardConfigJson::ListToText(shapes));
    }
    EXPECT_EQ(HexGrids::Outline("hex5")->Cells, HexGrids::MakeHexagonBoard(5).Cells);
    for (const auto& outline : HexGrids::BoardOutlines()) {
        SCOPED_TRACE(outline.name);
        const HexBoardConfig& board = outline.grid;
        const auto loadedBoard = BoardConfigJson::LoadFile(dir + "board_" + outline.name + ".json");
        ASSERT_TRUE(loadedBoard.has_value());
        EXPECT_EQ(loadedBoard->Size, board.Size);
        EXPECT_EQ(loadedBoard->Cells, board.Cells);
        // Cells hold value codes, and names such as "fill" are mapped to those codes separately,
        // so equal cells alone would not show that the mapping survived the file.
        EXPECT_EQ(loadedBoard->GetValuesForNames({"fill"}), board.GetValuesForNames({"fill"}));
        EXPECT_EQ(loadedBoard->GetValuesForNames({"test"}), board.GetValuesForNames({"test"}));
    }
    const auto loadedShapes = BoardConfigJson::LoadListFile(dir + "figures.json");
    ASSERT_TRUE(loadedShapes.has_value());
    ASSERT_EQ(loadedShapes->size(), shapes.size());
    for (size_t k = 0; k < shapes.size(); ++k) {
        EXPECT_EQ((*loadedShapes)[k].Size, shapes[k].Size) << k;
        EXPECT_EQ((*loadedShapes)[k].GetIndexesForName("fill"), shapes[k].GetIndexesForName("fill")) << k;
    }
}

// A hole ends a line: the outlines put their holes where no line is left shorter than 4 cells,
// and each is the shape its name says.
TEST(HexGrids, BoardOutlinesHaveNoLineShorterThanFourCells) {
    struct Expect {
        const char* name;
        size_t cells;
        int columns;
        size_t shortestLine;
    };
    // Rows follow the order of BoardOutlines(). A full hexagon of side n has 3n(n - 1) + 1 cells,
    // 2n - 1 columns and a shortest line of n: side 5 gives 61, 9 and 5. In "hex5_hole" one cell
    // is gone, leaving 60, and the shortest line drops to 4.
    const Expect expected[] = {
        {"hex5", 61, 9, 5},        {"hex4", 37, 7, 4},         {"hex6", 91, 11, 6},   {"hex5_hole", 60, 9, 4},
        {"hex6_holes", 87, 11, 4}, {"ring", 84, 11, 4},        {"hex45", 48, 8, 4},   {"tall", 44, 7, 4},
        {"leaning_up", 44, 8, 4},  {"leaning_down", 44, 8, 4}, {"diamond", 69, 11, 4}};
    const auto outlines = HexGrids::BoardOutlines();
    ASSERT_EQ(outlines.size(), std::size(expected));
    for (size_t k = 0; k < outlines.size(); ++k) {
        SCOPED_TRACE(outlines[k].name);
        EXPECT_EQ(outlines[k].name, expected[k].name);
        const tavik::mirrun::Board board(outlines[k].grid);
        EXPECT_EQ(board.Cells().size(), expected[k].cells);
        EXPECT_EQ(outlines[k].grid.Size.x, expected[k].columns);
        // Starting from the largest value makes a board without lines fail the comparison below.
        size_t shortest = SIZE_MAX;
        for (const auto& line : board.Lines()) shortest = std::min(shortest, line.Cells().size());
        EXPECT_EQ(shortest, expected[k].shortestLine);
    }
    EXPECT_FALSE(HexGrids::Outline("square").has_value());
}

}  // namespace
