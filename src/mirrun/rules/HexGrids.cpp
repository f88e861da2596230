#include "mirrun/rules/HexGrids.h"

#include <algorithm>
#include <cstdlib>

namespace tavik {

namespace {

// Axial coordinates (q, r) of the hexagonal layout: q is the column; moving up a column lowers r
// by 1. Translating a shape in axial coordinates keeps its drawn form, which translating its
// offset indexes by an odd number of columns would not.
struct Axial {
    int q = 0;
    int r = 0;
};

engine::Vec2Int ToOffset(Axial a) { return {a.q, -a.r - (a.q + (a.q & 1)) / 2}; }
Axial ToAxial(engine::Vec2Int o) { return {o.x, -o.y - (o.x + (o.x & 1)) / 2}; }

int Distance(Axial a, Axial b) {
    const int dq = a.q - b.q;
    const int dr = a.r - b.r;
    return std::max({std::abs(dq), std::abs(dr), std::abs(dq + dr)});
}

// Moves the shape to column 0 (in axial coordinates) and then to row 0 (in offset rows).
std::vector<engine::Vec2Int> Normalise(std::vector<Axial> shape) {
    int minQ = shape.front().q;
    for (const Axial& a : shape) minQ = std::min(minQ, a.q);
    std::vector<engine::Vec2Int> cells;
    for (Axial a : shape) cells.push_back(ToOffset({a.q - minQ, a.r}));
    int minY = cells.front().y;
    for (const auto& c : cells) minY = std::min(minY, c.y);
    for (auto& c : cells) c.y -= minY;
    return cells;
}

struct Shape {
    const char* name;
    std::vector<Axial> cells;
};

// Axes in axial steps: the column (up), the RU/LD diagonal and the LU/RD diagonal.
constexpr Axial kUp{0, -1};
constexpr Axial kRightUp{1, -1};
constexpr Axial kRightDown{1, 0};

std::vector<Axial> Line(Axial step, int n) {
    std::vector<Axial> cells;
    for (int k = 0; k < n; ++k) cells.push_back({step.q * k, step.r * k});
    return cells;
}

std::vector<Shape> Shapes() {
    return {
        {"single", {{0, 0}}},
        {"column2", Line(kUp, 2)},
        {"column3", Line(kUp, 3)},
        {"column4", Line(kUp, 4)},
        {"diagonalRU2", Line(kRightUp, 2)},
        {"diagonalRU3", Line(kRightUp, 3)},
        {"diagonalRU4", Line(kRightUp, 4)},
        {"diagonalRD2", Line(kRightDown, 2)},
        {"diagonalRD3", Line(kRightDown, 3)},
        {"diagonalRD4", Line(kRightDown, 4)},
        {"triangleLeft", {{0, 0}, {1, 0}, {1, -1}}},
        {"triangleRight", {{0, 0}, {1, -1}, {0, -1}}},
        {"rhombusFlat", {{0, 0}, {1, -1}, {1, 0}, {0, -1}}},
        {"rhombusRising", {{0, 0}, {1, 0}, {1, -1}, {0, 1}}},
        {"rhombusFalling", {{0, 0}, {0, -1}, {1, -1}, {-1, 0}}},
        // A line of three with a fourth cell off its far end, turned 60 degrees either way.
        {"bentColumnRight", {{0, 0}, {0, -1}, {0, -2}, {1, -3}}},
        {"bentColumnLeft", {{0, 0}, {0, -1}, {0, -2}, {-1, -2}}},
        {"bentRisingFlat", {{0, 0}, {1, -1}, {2, -2}, {3, -2}}},
        {"bentRisingUp", {{0, 0}, {1, -1}, {2, -2}, {2, -3}}},
        {"bentFallingDown", {{0, 0}, {1, 0}, {2, 0}, {2, 1}}},
        {"bentFallingFlat", {{0, 0}, {1, 0}, {2, 0}, {3, -1}}},
    };
}

}  // namespace

HexBoardConfig HexGrids::MakeGrid(std::span<const engine::Vec2Int> fill,
                                  std::span<const engine::Vec2Int> test, engine::Vec2Int size) {
    if (size.x <= 0 || size.y <= 0) {
        size = {0, 0};
        for (auto list : {fill, test})
            for (engine::Vec2Int i : list) size = {std::max(size.x, i.x + 1), std::max(size.y, i.y + 1)};
    }
    HexBoardConfig grid;
    grid.Types = {{"empty", "0", engine::Color::Rgb(0x303030)},
                  {std::string(BoardConfig::FillName), "1", engine::Color::Rgb(0xf0c040)},
                  {std::string(BoardConfig::TestName), "2", engine::Color::Rgb(0x4080f0)}};
    grid.Size = size;
    grid.Cells.assign(static_cast<size_t>(size.x) * static_cast<size_t>(size.y), "0");
    auto put = [&](std::span<const engine::Vec2Int> list, const char* code) {
        for (engine::Vec2Int i : list) {
            const int64_t p = grid.GetIndex(i.x, i.y);
            if (i.x >= 0 && i.y >= 0 && i.x < size.x && i.y < size.y)
                grid.Cells[static_cast<size_t>(p)] = code;
        }
    };
    put(fill, "1");
    put(test, "2");
    return grid;
}

HexBoardConfig HexGrids::MakeHexagonBoard(int side) {
    side = std::max(side, 1);
    const int middle = side - 1;
    const Axial centre = ToAxial({middle, 0});
    std::vector<Axial> cells;
    for (int q = centre.q - middle; q <= centre.q + middle; ++q)
        for (int r = centre.r - middle; r <= centre.r + middle; ++r)
            if (Distance({q, r}, centre) <= middle) cells.push_back({q, r});
    // Column order then row order, so MakeGrid's lists read like the grid.
    std::vector<engine::Vec2Int> offsets = Normalise(cells);
    return MakeGrid(offsets);
}

namespace {

// The cells of a hexagon of `side` around the axial origin, less those for which `hole` is true
// (given the cell and its distance from the centre), as a board grid.
template <typename Hole>
HexBoardConfig HexagonWithout(int side, Hole&& hole) {
    const int m = side - 1;
    std::vector<Axial> cells;
    for (int q = -m; q <= m; ++q)
        for (int r = -m; r <= m; ++r) {
            const int d = Distance({q, r}, {0, 0});
            if (d <= m && !hole(Axial{q, r}, d)) cells.push_back({q, r});
        }
    return HexGrids::MakeGrid(Normalise(cells));
}

// The cells whose axial coordinates and third coordinate s = -q - r lie within the bounds: a
// hexagon with sides of any lengths.
HexBoardConfig HexagonWithin(int qMin, int qMax, int rMin, int rMax, int sMin, int sMax) {
    std::vector<Axial> cells;
    for (int q = qMin; q <= qMax; ++q)
        for (int r = rMin; r <= rMax; ++r)
            if (-q - r >= sMin && -q - r <= sMax) cells.push_back({q, r});
    return HexGrids::MakeGrid(Normalise(cells));
}

}  // namespace

std::vector<BoardOutline> HexGrids::BoardOutlines() {
    std::vector<BoardOutline> outlines;
    outlines.push_back({"hex5", MakeHexagonBoard(5)});
    outlines.push_back({"hex4", MakeHexagonBoard(4)});
    outlines.push_back({"hex6", MakeHexagonBoard(6)});
    outlines.push_back({"hex5_hole", HexagonWithout(5, [](Axial, int d) { return d == 0; })});
    // The centre and its neighbours up, lower left and lower right: a hole of four cells.
    outlines.push_back({"hex6_holes", HexagonWithout(6, [](Axial a, int d) {
                            return d == 0 || (a.q == 0 && a.r == -1) || (a.q == -1 && a.r == 1) ||
                                   (a.q == 1 && a.r == 0);
                        })});
    outlines.push_back({"ring", HexagonWithout(6, [](Axial, int d) { return d <= 1; })});
    // Smaller ones between the 37 and the 61 cells: a hexagon of sides 4 and 5 in turn, and one
    // narrower and taller than the others.
    outlines.push_back({"hex45", HexagonWithin(-6, 1, -4, 3, -1, 6)});
    outlines.push_back({"tall", HexagonWithin(-6, 0, -3, 4, -1, 6)});
    // As small, leaning one way or the other.
    outlines.push_back({"leaning_up", HexagonWithin(-6, 1, -4, 3, 0, 6)});
    outlines.push_back({"leaning_down", HexagonWithin(-6, 1, -3, 3, -1, 6)});
    // Rows of the rhombus along the two diagonals; a column of its sharp ends holds fewer than
    // 4 cells and is left out.
    constexpr int kDiamond = 9;
    std::vector<Axial> diamond;
    for (int a = 0; a < kDiamond; ++a)
        for (int b = 0; b < kDiamond; ++b)
            if (a + b >= 3 && a + b <= 2 * kDiamond - 5) diamond.push_back(Axial{a + b, -a});
    outlines.push_back({"diamond", MakeGrid(Normalise(diamond))});
    return outlines;
}

std::optional<HexBoardConfig> HexGrids::Outline(std::string_view name) {
    for (BoardOutline& o : BoardOutlines())
        if (o.name == name) return std::move(o.grid);
    return std::nullopt;
}

std::vector<HexBoardConfig> HexGrids::StandardFigureShapes() {
    std::vector<HexBoardConfig> grids;
    for (const Shape& s : Shapes()) {
        const std::vector<engine::Vec2Int> cells = Normalise(s.cells);
        HexBoardConfig grid = MakeGrid(cells);
        // A figure grid knows only "fill".
        grid.Types.erase(grid.Types.begin() + 2);
        grids.push_back(std::move(grid));
    }
    return grids;
}

std::vector<std::string> HexGrids::StandardFigureNames() {
    std::vector<std::string> names;
    for (const Shape& s : Shapes()) names.push_back(s.name);
    return names;
}

}  // namespace tavik
