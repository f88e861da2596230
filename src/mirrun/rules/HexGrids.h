#pragma once
// Ready-made hexagonal grids: the board outlines and the standard set of figure shapes. The same
// grids are shipped as assets/grids/board_<name>.json and assets/grids/figures.json (a test keeps
// the files and this code in step), so code that needs them without files (tests,
// benchmarks, the level generator) and the game config agree.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "mirrun/rules/BoardConfig.h"

namespace tavik {

// A named board shape.
struct BoardOutline {
    std::string name;
    HexBoardConfig grid;
};

class HexGrids {
public:
    // A grid of the given size whose listed positions have type "fill" ("1") or "test" ("2");
    // every other position is "0" (type "empty"). Size zero means the bounding size of the lists.
    static HexBoardConfig MakeGrid(std::span<const engine::Vec2Int> fill,
                                   std::span<const engine::Vec2Int> test = {}, engine::Vec2Int size = {0, 0});
    // A hexagon of `side` cells per edge: 3 side (side - 1) + 1 cells in 2 side - 1 columns; the
    // middle column is column side - 1 and holds 2 side - 1 cells from row 0. Side 5 gives 61
    // cells in a 9 x 9 grid; side 2 gives the 7 cells around (1, 1).
    static HexBoardConfig MakeHexagonBoard(int side);
    // The board outlines levels are played on, each shipped as assets/grids/board_<name>.json:
    //   hex5        the side-5 hexagon (61 cells), the configuration's board
    //   hex4        a side-4 hexagon (37), smaller
    //   hex6        a side-6 hexagon (91), larger
    //   hex5_hole   the side-5 hexagon without its centre cell (60)
    //   hex6_holes  the side-6 hexagon without its centre and three cells around it (87)
    //   ring        the side-6 hexagon without the side-2 hexagon in its middle (84)
    //   hex45       a hexagon whose sides are 4 and 5 cells long in turn (48)
    //   tall        a hexagon of 7 columns, taller than wide (44)
    //   leaning_up, leaning_down  hexagons of 8 columns leaning up or down to the right (44 each)
    //   diamond     a rhombus of 9 x 9 cells whose two sharp ends are cut off (69)
    // A hole ends a line, so the holes sit where every line they cut keeps at least 4 cells on
    // each side, and no outline has a line of fewer than 4 cells. Every grid has the types
    // "empty" "0", "fill" "1" and "test" "2" (a level puts its pre-filled cells there).
    static std::vector<BoardOutline> BoardOutlines();
    // The outline of that name, or nullopt.
    static std::optional<HexBoardConfig> Outline(std::string_view name);

    // The standard figure shapes, each with its first cell in column 0 and lowest row 0:
    // one cell; lines of 2, 3 and 4 along each of the three axes; both triangles; the four-cell
    // rhombus in three orientations; six bent four-cell shapes.
    static std::vector<HexBoardConfig> StandardFigureShapes();
    // Names of the shapes above, in the same order (for benchmarks and debugging).
    static std::vector<std::string> StandardFigureNames();
};

}  // namespace tavik
