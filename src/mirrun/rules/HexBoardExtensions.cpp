/*
 * Converts between grid indexes and drawn positions for hexagonal, square and cube layouts,
 * follows straight lines of hexagonal cells, and creates cell pictures in a container. The
 * overloads that take a cell object read its size (and pivot, for square position) and forward to
 * the overloads that take plain numbers. Position to index goes through a fractional index, which
 * RoundToInt then turns into a cell. Bulk creation runs index to position, then picture, then
 * running maxima, which size the container or centre the cube. Nothing is stored between calls.
 * The hexagonal index formula inverts the position formula, so the two must change together.
 */
#include "mirrun/rules/HexBoardExtensions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"

namespace tavik {

namespace {

// Nearest integer, ties to even (the default floating-point rounding mode), saturated to the 32-bit
// range. A float-to-int conversion outside the range would be undefined behaviour.
int32_t RoundToInt(float v) {
    // NaN fails both range comparisons below and would reach the cast, so it is caught first.
    if (std::isnan(v)) return std::numeric_limits<int32_t>::min();
    // The work is done in double because it holds both 32-bit limits exactly. As a float,
    // 2147483647 becomes 2147483648, which is already outside the range.
    const double r = std::nearbyint(static_cast<double>(v));
    // Negative infinity ends here and positive infinity at the next test, so a division by a zero
    // cell size still yields a defined integer.
    if (r <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (r >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

// Largest x and y of the created positions, both starting at 0, then the container's new size.
void ResizeContainer(ICellContainer& container, engine::Vec2 maxPosition, engine::Vec2 cellSize) {
    // Positions name cell centres, so half a cell is added to reach the outer edge. Hexagonal
    // cells of 100 x 80 at (0, 0) and (1, 0) have largest centres x = 125 and y = 80, which gives
    // a size of 175 x 120. With no indexes the maxima stay 0 and the size is half a cell each way.
    container.SetSize({maxPosition.x + cellSize.x * 0.5f, maxPosition.y + cellSize.y * 0.5f});
}

}  // namespace

// ---- hexagonal ----

engine::Vec2 HexBoardExtensions::GetCellPosition(engine::Vec2 cellSize, CellIndex index, float, float,
                                                 float) {
    const float w = cellSize.x;
    const float h = cellSize.y;
    // The bit test gives 1 for negative odd columns too, where x % 2 would give -1 and lower the
    // column instead of raising it.
    const float raised = static_cast<float>(index.x & 1);
    // With 100 x 80 cells, index (3, 2) gives x = 225 + 50 = 275 and y = 160 + 40 + 40 = 240, the
    // middle 40 being the lift of the odd column.
    return {w * 0.75f * static_cast<float>(index.x) + w * 0.5f,
            h * static_cast<float>(index.y) + h * raised * 0.5f + h * 0.5f};
}

engine::Vec2 HexBoardExtensions::GetCellPosition(const ICellObject& cell, CellIndex index,
                                                 float spaceBetweenCells, float xPosMultuplier,
                                                 float yPosMultuplier) {
    return GetCellPosition(cell.GetSize(), index, spaceBetweenCells, xPosMultuplier, yPosMultuplier);
}

engine::Vec2 HexBoardExtensions::GetCellIndex(engine::Vec2 cellSize, engine::Vec2 position, float) {
    const float w = cellSize.x;
    const float h = cellSize.y;
    const float fx = (position.x - w * 0.5f) / (w * 0.75f);
    // The column has to be settled before the row, since its parity decides whether the half-cell
    // lift is taken off y. With 100 x 80 cells, position (130, 170) gives fx = 80 / 75 = 1.07, so
    // column 1, then fy = (170 - 40 - 40) / 80 = 1.125, which later rounds to row 1.
    const int32_t x = RoundToInt(fx);
    const float raised = static_cast<float>(x & 1);
    const float fy = (position.y - h * 0.5f - h * raised * 0.5f) / h;
    // A NaN column (zero width) stays NaN so that GetCellIndexInt maps it off every board.
    return {std::isnan(fx) ? fx : static_cast<float>(x), fy};
}

engine::Vec2 HexBoardExtensions::GetCellIndex(const ICellObject& cell, engine::Vec2 position,
                                              float spaceBetweenCells) {
    return GetCellIndex(cell.GetSize(), position, spaceBetweenCells);
}

CellIndex HexBoardExtensions::GetCellIndexInt(engine::Vec2 cellSize, engine::Vec2 position,
                                              float spaceBetweenCells) {
    const engine::Vec2 f = GetCellIndex(cellSize, position, spaceBetweenCells);
    // The column arrives already rounded, so this step settles the row and maps NaN or saturated
    // values to a 32-bit limit.
    return {RoundToInt(f.x), RoundToInt(f.y)};
}

CellIndex HexBoardExtensions::GetCellIndexInt(const ICellObject& cell, engine::Vec2 position,
                                              float spaceBetweenCells) {
    return GetCellIndexInt(cell.GetSize(), position, spaceBetweenCells);
}

std::vector<CellIndex> HexBoardExtensions::GetLineIndexes(CellIndex start,
                                                          const std::function<bool(CellIndex)>& isInSet,
                                                          CellIndex direction) {
    std::vector<CellIndex> result;
    // Odd columns sit half a cell higher, so a diagonal changes row on every second step. Going
    // up, the row changes when leaving an odd column; going down, when leaving an even one. From
    // (0, 0), DirectionRU visits (1, 0), (2, 1), (3, 1), (4, 2); from (0, 2), DirectionRD visits
    // (1, 1), (2, 1), (3, 0).
    const bool upperDiagonal = direction == DirectionRU || direction == DirectionLU;
    const bool lowerDiagonal = direction == DirectionRD || direction == DirectionLD;
    const bool column = direction == DirectionU || direction == DirectionD;
    CellIndex current = start;
    // Each step moves x or y by one in a fixed sense, so no index is met twice. The walk stops at
    // the first gap, even if the set continues beyond it.
    while (isInSet(current)) {
        result.push_back(current);
        // The step is computed in 64 bits because adding 1 to a 32-bit coordinate at its limit
        // would be signed overflow.
        int64_t nx = current.x;
        int64_t ny = current.y;
        if (upperDiagonal) {
            // Parity is taken from the column being left, so current must keep its old value until
            // the whole step is computed.
            if ((current.x & 1) == 1) ny += direction.y;
        } else if (lowerDiagonal) {
            if ((current.x & 1) == 0) ny += direction.y;
        } else if (column) {
            ny += direction.y;
        } else {
            // This is reached after the start was accepted, so a wrong direction with a start
            // outside the set logs nothing. The break matters: direction (0, 0) would otherwise
            // stay on the same cell and grow the result without end.
            engine::Log::Error(
                engine::Format("HexBoardExtensions: Wrong direction = {0}", ToString(direction)));
            break;
        }
        nx += direction.x;
        // The walk leaves the 32-bit index space before it could wrap around.
        if (nx < std::numeric_limits<int32_t>::min() || nx > std::numeric_limits<int32_t>::max() ||
            ny < std::numeric_limits<int32_t>::min() || ny > std::numeric_limits<int32_t>::max())
            break;
        current = {static_cast<int32_t>(nx), static_cast<int32_t>(ny)};
    }
    return result;
}

std::vector<CellIndex> HexBoardExtensions::GetLineIndexes(CellIndex start,
                                                          std::span<const CellIndex> allIndexes,
                                                          CellIndex direction) {
    // Every step searches the list linearly, so the cost is line length times list length. Order
    // and duplicates in the list do not affect the result. The lambda refers to the caller's
    // elements, which need to live just for this call.
    return GetLineIndexes(
        start,
        [allIndexes](CellIndex i) {
            return std::find(allIndexes.begin(), allIndexes.end(), i) != allIndexes.end();
        },
        direction);
}

std::vector<ICellObject*> HexBoardExtensions::AddedCells(std::span<const CellIndex> indexes,
                                                         const ICellObject& cellTemplate,
                                                         ICellContainer& container, float spaceBetweenCells,
                                                         bool changeSize, float xPosMultuplier,
                                                         float yPosMultuplier) {
    std::vector<ICellObject*> result;
    result.reserve(indexes.size());
    // Measured once from the template, so all cells share one pitch whatever size the individual
    // copies report.
    const engine::Vec2 size = cellTemplate.GetSize();
    engine::Vec2 maxPosition{0.f, 0.f};
    for (CellIndex index : indexes) {
        ICellObject* cell = container.CreateCell(cellTemplate);
        // Stored before the null test so that a failed creation keeps its slot and later entries
        // still match their indexes.
        result.push_back(cell);
        const engine::Vec2 position =
            GetCellPosition(size, index, spaceBetweenCells, xPosMultuplier, yPosMultuplier);
        if (cell)
            cell->SetPosition(position);
        else
            engine::Log::Error("HexBoardExtensions.AddedCells: the container created no cell");
        // A cell that failed to be created still counts, so the container size depends on the
        // indexes alone. Negative positions never enlarge it.
        maxPosition.x = std::max(maxPosition.x, position.x);
        maxPosition.y = std::max(maxPosition.y, position.y);
    }
    if (changeSize) ResizeContainer(container, maxPosition, size);
    return result;
}

ICellObject* HexBoardExtensions::AddedCell(CellIndex, const ICellObject&, ICellContainer&, float) {
    return nullptr;
}

std::string HexBoardExtensions::ToString(CellIndex index) {
    return engine::Format("({0}, {1})", index.x, index.y);
}

// ---- square ----

engine::Vec2 RectBoardExtensions::GetCellPosition(engine::Vec2 cellSize, engine::Vec2 pivot, CellIndex index,
                                                  float spaceBetweenCells, float xPosMultuplier,
                                                  float yPosMultuplier) {
    const float w = cellSize.x;
    const float h = cellSize.y;
    const float s = spaceBetweenCells;
    // The multipliers scale the step between cells but not the pivot offset. With 50 x 50 cells,
    // spacing 10 and a centred pivot, index (2, 1) gives (120 + 25, 60 + 25) = (145, 85); a y
    // multiplier of -1 makes y = -60 + 25 = -35.
    return {(w + s) * static_cast<float>(index.x) * xPosMultuplier + w * pivot.x,
            (h + s) * static_cast<float>(index.y) * yPosMultuplier + h * pivot.y};
}

engine::Vec2 RectBoardExtensions::GetCellPosition(const ICellObject& cell, CellIndex index,
                                                  float spaceBetweenCells, float xPosMultuplier,
                                                  float yPosMultuplier) {
    return GetCellPosition(cell.GetSize(), cell.GetPivot(), index, spaceBetweenCells, xPosMultuplier,
                           yPosMultuplier);
}

engine::Vec2 RectBoardExtensions::GetCellIndex(engine::Vec2 cellSize, engine::Vec2 position,
                                               float spaceBetweenCells) {
    const float w = cellSize.x;
    const float h = cellSize.y;
    // The gap between two cells is split at its middle once rounded. With width 50 and spacing 10,
    // x = 54 gives 29 / 60 = 0.48 and column 0, while x = 56 gives 31 / 60 = 0.52 and column 1.
    return {(position.x - w * 0.5f) / (w + spaceBetweenCells),
            (position.y - h * 0.5f) / (h + spaceBetweenCells)};
}

engine::Vec2 RectBoardExtensions::GetCellIndex(const ICellObject& cell, engine::Vec2 position,
                                               float spaceBetweenCells) {
    return GetCellIndex(cell.GetSize(), position, spaceBetweenCells);
}

CellIndex RectBoardExtensions::GetCellIndexInt(engine::Vec2 cellSize, engine::Vec2 position,
                                               float spaceBetweenCells) {
    const engine::Vec2 f = GetCellIndex(cellSize, position, spaceBetweenCells);
    // Unlike the hexagonal grid, both coordinates are still fractional here and are rounded
    // independently.
    return {RoundToInt(f.x), RoundToInt(f.y)};
}

CellIndex RectBoardExtensions::GetCellIndexInt(const ICellObject& cell, engine::Vec2 position,
                                               float spaceBetweenCells) {
    return GetCellIndexInt(cell.GetSize(), position, spaceBetweenCells);
}

int64_t RectBoardExtensions::GetIndex(int32_t i, int32_t j, int32_t height) {
    // Both factors are widened before multiplying, as a 32-bit product could overflow first. With
    // height 7, (2, 3) gives 3 + 14 = 17. There is no range check: (0, 7) gives 7, the same as (1,
    // 0), so j must already be within 0 to height - 1 for a unique result.
    return static_cast<int64_t>(j) + static_cast<int64_t>(i) * static_cast<int64_t>(height);
}

ICellObject* RectBoardExtensions::AddedCell(CellIndex index, const ICellObject& cellTemplate,
                                            ICellContainer& container, float spaceBetweenCells) {
    ICellObject* cell = container.CreateCell(cellTemplate);
    if (!cell) {
        engine::Log::Error("RectBoardExtensions.AddedCell: the container created no cell");
        return nullptr;
    }
    // Measures the new copy, whereas AddedCells measures the template, so the two can differ if
    // the container resizes what it creates. The container's own size is left alone.
    cell->SetPosition(GetCellPosition(*cell, index, spaceBetweenCells, 1.f, 1.f));
    return cell;
}

std::vector<ICellObject*> RectBoardExtensions::AddedCells(std::span<const CellIndex> indexes,
                                                          const ICellObject& cellTemplate,
                                                          ICellContainer& container, float spaceBetweenCells,
                                                          bool changeSize, float xPosMultuplier,
                                                          float yPosMultuplier) {
    std::vector<ICellObject*> result;
    result.reserve(indexes.size());
    const engine::Vec2 size = cellTemplate.GetSize();
    // Read once together with the size, so every position in the batch uses the same pivot.
    const engine::Vec2 pivot = cellTemplate.GetPivot();
    engine::Vec2 maxPosition{0.f, 0.f};
    for (CellIndex index : indexes) {
        ICellObject* cell = container.CreateCell(cellTemplate);
        result.push_back(cell);
        const engine::Vec2 position =
            GetCellPosition(size, pivot, index, spaceBetweenCells, xPosMultuplier, yPosMultuplier);
        if (cell)
            cell->SetPosition(position);
        else
            engine::Log::Error("RectBoardExtensions.AddedCells: the container created no cell");
        maxPosition.x = std::max(maxPosition.x, position.x);
        maxPosition.y = std::max(maxPosition.y, position.y);
    }
    if (changeSize) ResizeContainer(container, maxPosition, size);
    return result;
}

// ---- cube ----

engine::Vec3 CubeBoardExtensions::GetCellPosition(engine::Vec3 cellSize, engine::Vec3Int index) {
    // No half-cell offset is added, so index (0, 0, 0) lies at the origin itself, unlike in the
    // two flat grids.
    return {cellSize.x * static_cast<float>(index.x), cellSize.y * static_cast<float>(index.y),
            cellSize.z * static_cast<float>(index.z)};
}

std::vector<ICellObject*> CubeBoardExtensions::AddedCells(std::span<const engine::Vec3Int> indexes,
                                                          const ICellObject& cellTemplate,
                                                          ICellContainer& parent, engine::Vec3 cellSize,
                                                          bool centered) {
    std::vector<ICellObject*> result;
    // Kept because ICellObject has no way to read a position back, and the centring pass needs the
    // unshifted values.
    std::vector<engine::Vec3> positions;
    result.reserve(indexes.size());
    positions.reserve(indexes.size());
    engine::Vec3 maxPosition{0.f, 0.f, 0.f};
    for (engine::Vec3Int index : indexes) {
        ICellObject* cell = parent.CreateCell(cellTemplate);
        const engine::Vec3 position = GetCellPosition(cellSize, index);
        result.push_back(cell);
        positions.push_back(position);
        if (cell)
            cell->SetLocalPosition(position);
        else
            engine::Log::Error("CubeBoardExtensions.AddedCells: the container created no cell");
        maxPosition.x = std::max(maxPosition.x, position.x);
        maxPosition.y = std::max(maxPosition.y, position.y);
        maxPosition.z = std::max(maxPosition.z, position.z);
    }
    if (centered) {
        // The shift is known only after all indexes were seen, hence the second pass. With cell
        // width 2 and x indexes 0 to 2, positions 0, 2, 4 shift by -2 to -2, 0, 2. Minima are not
        // considered, so the block is centred on the origin when the smallest index on each axis
        // is 0.
        const engine::Vec3 shift = maxPosition * -0.5f;
        for (size_t i = 0; i < result.size(); ++i)
            if (result[i]) result[i]->SetLocalPosition(positions[i] + shift);
    }
    return result;
}

}  // namespace tavik
