/*
 * Checks the board geometry helpers for hexagonal, rectangular and cube grids: turning cell
 * indexes into positions and back, walking a hexagonal board in a straight line, and creating
 * cells inside a container. The hexagon tests first pin down positions and rounding, and the later
 * neighbour and creation tests use those positions to compute distances and expected values.
 * Creation runs against in-memory fakes that record the positions and sizes they are given, so no
 * real scene objects are needed. Expected values are mostly compared exactly, which works because
 * the chosen sizes give results a float can represent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "mirrun/rules/HexBoardExtensions.h"

namespace {

using engine::Vec2;
using engine::Vec2Int;
using engine::Vec3;
using engine::Vec3Int;
using tavik::CubeBoardExtensions;
using tavik::HexBoardExtensions;
using tavik::RectBoardExtensions;

// Width and height differ, so a formula that mixes up the axes fails. The column step 0.75 * 100 =
// 75 and the half height 40 are exact in float, which allows EXPECT_EQ on positions.
constexpr Vec2 kSize{100.f, 80.f};

TEST(HexGeometry, CellPositionsAndTheirInverse) {
    struct Case {
        Vec2Int index;
        Vec2 position;
    };
    // Columns are 0.75 w apart and rows a full h. For (3, 2), x is 3 * 75 + 50 = 275, and y is 2 *
    // 80 + 40, plus another 40 because column 3 is odd, giving 240.
    const Case cases[] = {
        {{0, 0}, {50.f, 40.f}},   // 0.5 w, 0.5 h
        {{1, 0}, {125.f, 80.f}},  // odd columns half a cell higher
        {{2, 0}, {200.f, 40.f}}, {{3, 2}, {275.f, 240.f}}, {{4, 5}, {350.f, 440.f}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HexBoardExtensions::GetCellPosition(kSize, c.index), c.position)
            << c.index.x << "," << c.index.y;
        EXPECT_EQ(HexBoardExtensions::GetCellIndexInt(kSize, c.position), c.index);
    }
    // Spacing and multipliers have no effect on hexagons.
    EXPECT_EQ(HexBoardExtensions::GetCellPosition(kSize, {3, 2}, 7.f, 2.f, 3.f), (Vec2{275.f, 240.f}));

    // Every index of a large grid comes back from its centre, for a few cell sizes.
    for (Vec2 size : {Vec2{100.f, 86.6f}, Vec2{37.3f, 31.1f}, Vec2{1.f, 1.f}}) {
        // Both column parities are covered far from the origin, where rounding errors in the odd
        // sizes would be largest. ASSERT stops at the first mismatch instead of reporting up to
        // 1600 per size.
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 40; ++y) {
                const Vec2 p = HexBoardExtensions::GetCellPosition(size, {x, y});
                ASSERT_EQ(HexBoardExtensions::GetCellIndexInt(size, p), (Vec2Int{x, y})) << x << "," << y;
            }
    }
}

TEST(HexGeometry, PointAboveCentreStaysUntilHalfACell) {
    // Even and odd columns are both needed, because the half-cell raise has to be taken off before
    // the row is rounded.
    for (Vec2Int index : {Vec2Int{0, 0}, Vec2Int{1, 0}, Vec2Int{3, 2}, Vec2Int{6, 7}}) {
        const Vec2 centre = HexBoardExtensions::GetCellPosition(kSize, index);
        EXPECT_EQ(HexBoardExtensions::GetCellIndexInt(kSize, centre + Vec2{0.f, 0.49f * kSize.y}), index);
        // For (1, 0) the centre is at y = 80, so 80 + 40.8 = 120.8. Less the half height and the
        // raise that leaves 40.8, or 0.51 rows, which rounds to row 1.
        EXPECT_EQ(HexBoardExtensions::GetCellIndexInt(kSize, centre + Vec2{0.f, 0.51f * kSize.y}),
                  (Vec2Int{index.x, index.y + 1}));
        EXPECT_EQ(HexBoardExtensions::GetCellIndexInt(kSize, centre - Vec2{0.f, 0.49f * kSize.y}), index);
    }
}

TEST(HexGeometry, ColumnRoundsToNearestWithTiesToEven) {
    // px = 0.75 w fx + 0.5 w, exactly representable for w = 100.
    struct Case {
        float fx;
        int column;
    };
    // The values ending in .5 sit exactly between two columns and go to the even one, so 1.5 and
    // 2.5 both give 2. The 0.49 and 0.51 cases show that only exact ties behave this way.
    for (Case c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{3.5f, 4}, Case{-0.5f, 0}, Case{0.49f, 0},
                   Case{0.51f, 1}}) {
        const Vec2 p{75.f * c.fx + 50.f, 40.f};
        // GetCellIndex returns a column that is already rounded but a row that is still
        // fractional; GetCellIndexInt rounds the row as well.
        const Vec2 f = HexBoardExtensions::GetCellIndex(kSize, p);
        // The -0.5 case may round to minus zero, which still compares equal to 0.
        EXPECT_EQ(f.x, static_cast<float>(c.column)) << c.fx;
        // The row uses the parity of the rounded column: column 2 is not raised, column 1 is.
        EXPECT_FLOAT_EQ(f.y, (c.column & 1) ? -0.5f : 0.f) << c.fx;
    }
    // Row ties: 0.5 and 2.5 round down to even, 1.5 up.
    EXPECT_EQ(HexBoardExtensions::GetCellIndexInt(kSize, {50.f, 80.f}).y, 0);
    // (160 - 40) / 80 = 1.5 goes up to 2, and in the next check (240 - 40) / 80 = 2.5 comes down
    // to the same row.
    EXPECT_EQ(HexBoardExtensions::GetCellIndexInt(kSize, {50.f, 160.f}).y, 2);
    EXPECT_EQ(HexBoardExtensions::GetCellIndexInt(kSize, {50.f, 240.f}).y, 2);
}

TEST(HexGeometry, AbsurdPositionsGiveIndexesOffEveryBoard) {
    // Converting an out-of-range float to an integer is undefined in C++, so the result must be
    // clamped: too large gives the int32 maximum, too small the minimum.
    const Vec2Int far = HexBoardExtensions::GetCellIndexInt(kSize, {1e30f, -1e30f});
    EXPECT_EQ(far.x, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(far.y, std::numeric_limits<int32_t>::min());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN passes no range comparison, so it needs its own defined result. The minimum is negative
    // and therefore lies off a board whose indexes start at 0.
    EXPECT_EQ(HexBoardExtensions::GetCellIndexInt(kSize, {nan, 10.f}).x, std::numeric_limits<int32_t>::min());
    // A zero cell size divides by zero; the index must still be one no board has.
    const Vec2Int zero = HexBoardExtensions::GetCellIndexInt({0.f, 0.f}, {10.f, 10.f});
    EXPECT_TRUE(zero.x < 0 || zero.y < 0 || zero.x == std::numeric_limits<int32_t>::max());
}

// With regular hexagons every neighbour's centre is exactly one cell height away.
TEST(HexGeometry, NeighbourTablesAndWalkStepsTouch) {
    // A height of w * sqrt(3) / 2 makes the hexagon regular. A diagonal neighbour is then 75
    // across and 43.3 up or down, and sqrt(75^2 + 43.3^2) = 86.6, the same as the vertical
    // distance of one cell height.
    const Vec2 regular{100.f, 100.f * std::sqrt(3.f) / 2.f};
    auto touching = [&](Vec2Int a, Vec2Int b) {
        const float d = Vec2::Distance(HexBoardExtensions::GetCellPosition(regular, a),
                                       HexBoardExtensions::GetCellPosition(regular, b));
        // The square root is irrational, so the distance is compared with a small tolerance, far
        // below the gap to the next nearest cell.
        return std::fabs(d - regular.y) < 0.01f;
    };
    // One odd and one even column, both well inside the 10 by 10 area, so no neighbour or first
    // step falls outside it.
    for (Vec2Int cell : {Vec2Int{3, 4}, Vec2Int{4, 4}}) {
        const bool odd = (cell.x & 1) == 1;
        // The offsets depend on column parity: Neighbors1 serves odd columns and Neighbors2 even
        // ones. Swapping them would put some diagonal offsets more than one cell away.
        const auto& table = odd ? HexBoardExtensions::Neighbors1 : HexBoardExtensions::Neighbors2;
        for (Vec2Int d : table) EXPECT_TRUE(touching(cell, cell + d)) << cell.x << " + " << d.x << "," << d.y;
        // And the walk moves to a touching cell in each of the six directions.
        auto all = [](Vec2Int i) { return i.x >= 0 && i.y >= 0 && i.x < 10 && i.y < 10; };
        for (Vec2Int dir : {HexBoardExtensions::DirectionU, HexBoardExtensions::DirectionD,
                            HexBoardExtensions::DirectionRU, HexBoardExtensions::DirectionRD,
                            HexBoardExtensions::DirectionLU, HexBoardExtensions::DirectionLD}) {
            // This overload takes a predicate for board membership, while the tests below pass a
            // span of indexes.
            const auto walk = HexBoardExtensions::GetLineIndexes(cell, all, dir);
            // Without a second cell the loop below would check nothing and pass, so a walk that
            // never leaves its start must fail here.
            ASSERT_GE(walk.size(), 2u);
            for (size_t i = 1; i < walk.size(); ++i) EXPECT_TRUE(touching(walk[i - 1], walk[i]));
        }
    }
}

TEST(HexGeometry, LineWalks) {
    std::vector<Vec2Int> all;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 3; ++y) all.push_back({x, y});
    using V = std::vector<Vec2Int>;
    struct Case {
        const char* name;
        Vec2Int start;
        Vec2Int direction;
        V expected;
    };
    // Diagonal steps change the row only on alternate columns. Going RU, an even column leads to
    // the raised odd column in the same row, (0, 0) to (1, 0), and the next step adds a row, (1,
    // 0) to (2, 1). Going RD, the row drops when leaving an even column instead.
    const Case cases[] = {
        {"RU from 0,0", {0, 0}, HexBoardExtensions::DirectionRU, V{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {"RD from 0,2", {0, 2}, HexBoardExtensions::DirectionRD, V{{0, 2}, {1, 1}, {2, 1}, {3, 0}, {4, 0}}},
        {"LD from 4,2", {4, 2}, HexBoardExtensions::DirectionLD, V{{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        {"LU from 4,0", {4, 0}, HexBoardExtensions::DirectionLU, V{{4, 0}, {3, 0}, {2, 1}, {1, 1}, {0, 2}}},
        {"U from 1,0", {1, 0}, HexBoardExtensions::DirectionU, V{{1, 0}, {1, 1}, {1, 2}}},
        {"D from 3,2", {3, 2}, HexBoardExtensions::DirectionD, V{{3, 2}, {3, 1}, {3, 0}}},
        {"start off the set", {7, 7}, HexBoardExtensions::DirectionU, V{}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HexBoardExtensions::GetLineIndexes(c.start, std::span<const Vec2Int>(all), c.direction),
                  c.expected)
            << c.name;
    }
    // A gap ends the walk even though the set goes on behind it.
    std::vector<Vec2Int> gapped = all;
    // The RU walk from (0, 0) would continue through (2, 1) to (3, 1) and (4, 2), which stay in
    // the set, so stopping after (1, 0) shows that gaps are not skipped.
    std::erase(gapped, Vec2Int{2, 1});
    EXPECT_EQ(HexBoardExtensions::GetLineIndexes({0, 0}, std::span<const Vec2Int>(gapped),
                                                 HexBoardExtensions::DirectionRU),
              (V{{0, 0}, {1, 0}}));
}

TEST(HexGeometry, WrongDirectionLogsAndKeepsTheStart) {
    std::vector<Vec2Int> all = {{0, 0}, {1, 0}, {2, 0}};
    engine::LogCapture log;
    // The start is in the set and is added first. (1, 0) is not one of the six directions, so the
    // walk stops there even though the cell (1, 0) exists.
    EXPECT_EQ(HexBoardExtensions::GetLineIndexes({0, 0}, std::span<const Vec2Int>(all), {1, 0}),
              (std::vector<Vec2Int>{{0, 0}}));
    // Exactly one line proves the error is not repeated, and ASSERT keeps the index 0 below in
    // range.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "HexBoardExtensions: Wrong direction = (1, 0)");
    // Off the set, the walk ends before it looks at the direction.
    log.Clear();
    EXPECT_TRUE(HexBoardExtensions::GetLineIndexes({5, 5}, std::span<const Vec2Int>(all), {2, 2}).empty());
    EXPECT_TRUE(log.Lines().empty());
}

// A container that records what the geometry asks of it.
struct FakeCell : tavik::ICellObject {
    Vec2 size{10.f, 20.f};
    Vec2 pivot{0.5f, 0.5f};
    // The -1 defaults mark values that were never set, since the positions these tests expect
    // through SetPosition are positive.
    Vec2 position{-1.f, -1.f};
    Vec3 local{-1.f, -1.f, -1.f};
    Vec2 GetSize() const override { return size; }
    Vec2 GetPivot() const override { return pivot; }
    void SetPosition(Vec2 p) override { position = p; }
    void SetLocalPosition(Vec3 p) override { local = p; }
};

// Owns the created cells through unique_ptr, so the raw pointers it hands out stay valid when the
// vector grows, and die with the container.
struct FakeContainer : tavik::ICellContainer {
    std::vector<std::unique_ptr<FakeCell>> cells;
    Vec2 size{-1.f, -1.f};
    Vec2 copySize{10.f, 20.f};
    tavik::ICellObject* CreateCell(const tavik::ICellObject& t) override {
        auto c = std::make_unique<FakeCell>();
        // The size comes from copySize rather than the template, which lets a test tell whether a
        // position was computed from the template or from the copy.
        c->size = copySize;
        c->pivot = t.GetPivot();
        cells.push_back(std::move(c));
        return cells.back().get();
    }
    void SetSize(Vec2 s) override { size = s; }
};

TEST(CellCreation, HexAddedCellsInIndexOrderAndContainerSize) {
    FakeCell templ;
    FakeContainer container;
    // Deliberately unsorted, so the checks below show that cells are created in the order of the
    // list.
    const std::vector<Vec2Int> indexes = {{2, 0}, {0, 0}, {1, 1}};
    // With a 10 by 20 cell the positions are (20, 10), (5, 10) and (12.5, 40). The largest x and y
    // come from different cells, so the size needs a separate maximum per axis.
    const auto created = HexBoardExtensions::AddedCells(indexes, templ, container, 0.f, true);
    ASSERT_EQ(created.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(created[i], container.cells[i].get());
        EXPECT_EQ(container.cells[i]->position, HexBoardExtensions::GetCellPosition(templ.size, indexes[i]));
    }
    // Largest x 20 (column 2), largest y 40 (1,1 raised): (20 + 5, 40 + 10).
    EXPECT_EQ(container.size, (Vec2{25.f, 50.f}));

    FakeContainer empty;
    EXPECT_TRUE(HexBoardExtensions::AddedCells({}, templ, empty, 0.f, true).empty());
    // With no cells the maxima stay 0 and only half a cell is added, so the container still gets a
    // size.
    EXPECT_EQ(empty.size, (Vec2{5.f, 10.f}));
    FakeContainer untouched;
    HexBoardExtensions::AddedCells(indexes, templ, untouched, 0.f, false);
    EXPECT_EQ(untouched.size, (Vec2{-1.f, -1.f}));

    // The hexagonal AddedCell creates nothing.
    EXPECT_EQ(HexBoardExtensions::AddedCell({0, 0}, templ, untouched), nullptr);
    // The three cells come from the AddedCells call above, which creates them even when the
    // container size is left alone.
    EXPECT_EQ(untouched.cells.size(), 3u);
}

TEST(CellCreation, SquareGridPositionsIndexesAndCells) {
    const Vec2 size{10.f, 20.f};
    // (w + s) x xMul + w pivot.x, (h + s) y yMul + h pivot.y
    EXPECT_EQ(RectBoardExtensions::GetCellPosition(size, {0.5f, 0.5f}, {2, 3}, 2.f, 1.f, 1.f),
              (Vec2{29.f, 76.f}));
    EXPECT_EQ(RectBoardExtensions::GetCellPosition(size, {0.f, 1.f}, {2, 3}, 0.f, 2.f, 0.5f),
              (Vec2{40.f, 50.f}));
    // Inverts the first position above: (29 - 5) / 12 = 2 and (76 - 10) / 22 = 3. The spacing must
    // match the one used to build the position.
    EXPECT_EQ(RectBoardExtensions::GetCellIndex(size, {29.f, 76.f}, 2.f), (Vec2{2.f, 3.f}));
    // The offsets are exactly 2.5 and 0.5 cells, and both ties go to the even index, as on the
    // hexagonal board.
    EXPECT_EQ(RectBoardExtensions::GetCellIndexInt(size, {5.f + 2.5f * 10.f, 10.f + 0.5f * 20.f}),
              (Vec2Int{2, 0}));
    // 7 matches 2 * 3 + 1; the other order, 2 + 1 * 3, would give 5.
    EXPECT_EQ(RectBoardExtensions::GetIndex(2, 1, 3), 7);

    FakeCell templ;
    templ.size = {99.f, 99.f};  // AddedCell positions from the copy's own size
    FakeContainer container;
    container.copySize = size;
    tavik::ICellObject* one = RectBoardExtensions::AddedCell({1, 1}, templ, container, 0.f);
    ASSERT_NE(one, nullptr);
    // 10 + 5 and 20 + 10 from the copy's size; the template's 99 would have given 148.5 on both
    // axes.
    EXPECT_EQ(container.cells[0]->position, (Vec2{15.f, 30.f}));

    FakeContainer many;
    const std::vector<Vec2Int> indexes = {{0, 0}, {3, 1}};
    // Unlike AddedCell, the list version uses the template's size: the step is 99 + 1 = 100 and
    // the pivot offset 49.5, although the copies are 10 by 20.
    RectBoardExtensions::AddedCells(indexes, templ, many, 1.f, true);
    EXPECT_EQ(many.cells[1]->position, (Vec2{100.f * 3 + 49.5f, 100.f + 49.5f}));
    EXPECT_EQ(many.size, (Vec2{349.5f + 49.5f, 149.5f + 49.5f}));
}

TEST(CellCreation, CubeGridCentred) {
    // A plain product per axis, with no half-cell or pivot offset, so index 0 lies at the origin.
    EXPECT_EQ(CubeBoardExtensions::GetCellPosition({1.f, 2.f, 3.f}, {4, 5, 6}), (Vec3{4.f, 10.f, 18.f}));
    FakeCell templ;
    FakeContainer container;
    const std::vector<Vec3Int> indexes = {{0, 0, 0}, {2, 1, 4}};
    const auto created = CubeBoardExtensions::AddedCells(indexes, templ, container, {1.f, 2.f, 3.f}, true);
    ASSERT_EQ(created.size(), 2u);
    // Maxima (2, 2, 12): every copy moves by (-1, -1, -6).
    EXPECT_EQ(container.cells[0]->local, (Vec3{-1.f, -1.f, -6.f}));
    EXPECT_EQ(container.cells[1]->local, (Vec3{1.f, 1.f, 6.f}));
    FakeContainer plain;
    CubeBoardExtensions::AddedCells(indexes, templ, plain, {1.f, 2.f, 3.f}, false);
    // Without centring the product is stored unchanged: (2 * 1, 1 * 2, 4 * 3).
    EXPECT_EQ(plain.cells[1]->local, (Vec3{2.f, 2.f, 12.f}));
}

}  // namespace
