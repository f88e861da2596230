#pragma once
// Grid geometry: how a cell is named, which cells are neighbours, where a cell is drawn and which
// cell lies under a point. Stateless operations with a few constant tables.
//
// Hexagonal layout: flat-topped hexagons in offset columns. Column x is drawn 0.75 cell widths
// from column x - 1; every odd column (x & 1 == 1) is drawn half a cell higher; y grows upward.
// Positions are in the cell container's space: from its lower-left corner, x right, y up, and a
// position names the centre of a cell. Sizes are (w, h) of one cell picture, in the same units.
//
// Rounding of fractional indexes is to nearest with ties to even (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
// A result outside the 32-bit range saturates, and a NaN (from a zero cell size) gives INT32_MIN,
// so an absurd position always yields an index that is no board cell.
//
// Only AddedCells / AddedCell create objects; they do so through ICellContainer, which the view
// layer implements (the container owns what it creates).
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace tavik {

using CellIndex = engine::Vec2Int;

// A cell picture as the geometry sees it. Implemented by the views.
class ICellObject {
public:
    virtual ~ICellObject() = default;
    // Size (w, h) of the picture at the time of the call.
    virtual engine::Vec2 GetSize() const = 0;
    // Relative pivot point, 0..1 per axis (0.5, 0.5 is the centre). Only the square grid reads it.
    virtual engine::Vec2 GetPivot() const { return {0.5f, 0.5f}; }
    // Position in the container's space (see the header comment).
    virtual void SetPosition(engine::Vec2 position) = 0;
    // Local 3D position, used by the cube grid. Defaults to the 2D position.
    virtual void SetLocalPosition(engine::Vec3 position) { SetPosition(position.XY()); }
};

// Where cell pictures are created. Implemented by the views.
class ICellContainer {
public:
    virtual ~ICellContainer() = default;
    // Creates a copy of `cellTemplate` as a child of this container and returns it. The container
    // owns the copy (it lives as long as the container or until the view layer destroys it); the
    // pointer is valid for the caller's current frame. Returns nullptr only when creation failed.
    virtual ICellObject* CreateCell(const ICellObject& cellTemplate) = 0;
    // Sets the container's size (w, h).
    virtual void SetSize(engine::Vec2 size) = 0;
};

class HexBoardExtensions {
public:
    // Directions, in declaration order. The y of a diagonal says "upper" or "lower"; whether the row
    // changes depends on the column parity (see GetLineIndexes).
    static constexpr CellIndex DirectionU{0, 1};
    static constexpr CellIndex DirectionD{0, -1};
    static constexpr CellIndex DirectionRU{1, 1};
    static constexpr CellIndex DirectionRD{1, -1};
    static constexpr CellIndex DirectionLU{-1, 1};
    static constexpr CellIndex DirectionLD{-1, -1};

    // Offsets of the six neighbours of a cell in an odd column.
    static constexpr CellIndex Neighbors1[6] = {{-1, 1}, {0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, 0}};
    // Offsets of the six neighbours of a cell in an even column.
    static constexpr CellIndex Neighbors2[6] = {{-1, 0}, {0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}};

    // Centre of cell `index`: px = 0.75 w x + 0.5 w, py = h y + 0.5 h (x & 1) + 0.5 h.
    // spaceBetweenCells and the multipliers have no effect in this layout (cells always touch).
    static engine::Vec2 GetCellPosition(engine::Vec2 cellSize, CellIndex index, float spaceBetweenCells = 0.f,
                                        float xPosMultuplier = 1.f, float yPosMultuplier = 1.f);
    static engine::Vec2 GetCellPosition(const ICellObject& cell, CellIndex index,
                                        float spaceBetweenCells = 0.f, float xPosMultuplier = 1.f,
                                        float yPosMultuplier = 1.f);

    // Fractional index of a position: x already whole (the nearest column), y fractional within it.
    static engine::Vec2 GetCellIndex(engine::Vec2 cellSize, engine::Vec2 position,
                                     float spaceBetweenCells = 0.f);
    static engine::Vec2 GetCellIndex(const ICellObject& cell, engine::Vec2 position,
                                     float spaceBetweenCells = 0.f);

    // The cell under a position: the nearer column first, then the row within it. Not a true
    // hexagon hit test. May be negative or far outside any board.
    static CellIndex GetCellIndexInt(engine::Vec2 cellSize, engine::Vec2 position,
                                     float spaceBetweenCells = 0.f);
    static CellIndex GetCellIndexInt(const ICellObject& cell, engine::Vec2 position,
                                     float spaceBetweenCells = 0.f);

    // Walks from `start` in `direction` while the index is in the set of all indexes, and returns
    // the indexes met (starting with `start`; empty when `start` is not in the set). A direction
    // other than the six logs "HexBoardExtensions: Wrong direction = (x, y)" and returns what it
    // has (the start only). `isInSet` must accept finitely many indexes.
    static std::vector<CellIndex> GetLineIndexes(CellIndex start,
                                                 const std::function<bool(CellIndex)>& isInSet,
                                                 CellIndex direction);
    static std::vector<CellIndex> GetLineIndexes(CellIndex start, std::span<const CellIndex> allIndexes,
                                                 CellIndex direction);

    // Creates one cell picture per index, in index order, positioned with the template's size. With
    // `changeSize` the container is then sized to (largest x + 0.5 w, largest y + 0.5 h), maxima
    // starting at 0, so it just encloses the cells from its lower-left corner. The result pairs
    // entry i with indexes[i]; an entry is nullptr only where the container failed to create it.
    static std::vector<ICellObject*> AddedCells(std::span<const CellIndex> indexes,
                                                const ICellObject& cellTemplate, ICellContainer& container,
                                                float spaceBetweenCells = 0.f, bool changeSize = false,
                                                float xPosMultuplier = 1.f, float yPosMultuplier = 1.f);

    // Creates nothing in the hexagonal layout and returns nullptr (kept for the shape of the
    // interface shared with the square grid).
    static ICellObject* AddedCell(CellIndex index, const ICellObject& cellTemplate, ICellContainer& container,
                                  float spaceBetweenCells = 0.f);

    // "(x, y)", the way indexes and directions are written into log lines.
    static std::string ToString(CellIndex index);
};

// The square-grid sibling: cells on a rectangular lattice with optional spacing.
class RectBoardExtensions {
public:
    static constexpr CellIndex MidAndNeighbors4[5] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    static constexpr CellIndex Neighbors4[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    static constexpr CellIndex MidAndNeighbors8[9] = {{0, 0}, {0, -1}, {0, 1},  {-1, 0}, {1, 0},
                                                      {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    static constexpr CellIndex Neighbors8[8] = {{0, -1}, {0, 1},  {-1, 0}, {1, 0},
                                                {1, 1},  {1, -1}, {-1, 1}, {-1, -1}};

    // px = (w + s) x xMul + w pivot.x, py = (h + s) y yMul + h pivot.y (s = spaceBetweenCells).
    static engine::Vec2 GetCellPosition(engine::Vec2 cellSize, engine::Vec2 pivot, CellIndex index,
                                        float spaceBetweenCells = 0.f, float xPosMultuplier = 1.f,
                                        float yPosMultuplier = 1.f);
    static engine::Vec2 GetCellPosition(const ICellObject& cell, CellIndex index,
                                        float spaceBetweenCells = 0.f, float xPosMultuplier = 1.f,
                                        float yPosMultuplier = 1.f);
    // ((px - 0.5 w) / (w + s), (py - 0.5 h) / (h + s)); multipliers and pivot are not inverted.
    static engine::Vec2 GetCellIndex(engine::Vec2 cellSize, engine::Vec2 position,
                                     float spaceBetweenCells = 0.f);
    static engine::Vec2 GetCellIndex(const ICellObject& cell, engine::Vec2 position,
                                     float spaceBetweenCells = 0.f);
    static CellIndex GetCellIndexInt(engine::Vec2 cellSize, engine::Vec2 position,
                                     float spaceBetweenCells = 0.f);
    static CellIndex GetCellIndexInt(const ICellObject& cell, engine::Vec2 position,
                                     float spaceBetweenCells = 0.f);
    // j + i * height: the position of (i, j) in a column-major list (64-bit, never overflows).
    static int64_t GetIndex(int32_t i, int32_t j, int32_t height);

    // Creates one copy of the template and positions it from the copy's own size and pivot,
    // multipliers 1. nullptr when the container failed to create it.
    static ICellObject* AddedCell(CellIndex index, const ICellObject& cellTemplate, ICellContainer& container,
                                  float spaceBetweenCells = 0.f);
    // As the hexagonal AddedCells, with the square-grid positions (template size and pivot).
    static std::vector<ICellObject*> AddedCells(std::span<const CellIndex> indexes,
                                                const ICellObject& cellTemplate, ICellContainer& container,
                                                float spaceBetweenCells = 0.f, bool changeSize = false,
                                                float xPosMultuplier = 1.f, float yPosMultuplier = 1.f);
};

// The cube-grid sibling (three-dimensional boxes).
class CubeBoardExtensions {
public:
    // The componentwise product cellSize * index.
    static engine::Vec3 GetCellPosition(engine::Vec3 cellSize, engine::Vec3Int index);
    // Creates copies in index order at GetCellPosition as local positions. With `centered`, every
    // copy is afterwards moved by minus half of the largest x, y and z (maxima starting at 0).
    static std::vector<ICellObject*> AddedCells(std::span<const engine::Vec3Int> indexes,
                                                const ICellObject& cellTemplate, ICellContainer& parent,
                                                engine::Vec3 cellSize, bool centered);
};

}  // namespace tavik
