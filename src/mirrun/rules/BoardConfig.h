#pragma once
// A grid record: a rectangular grid of cell indexes in which every position has a cell type. One
// record describes the board's shape (types "fill" = empty board cell, "test" = board cell that
// starts occupied, anything else = no cell) and one record per figure shape ("fill" = a cell of
// the figure). Authored data, read-only at run time; the two authoring operations
// (CellToNextValue, RefreshCells) are for editing tools.
//
// Encoding: Cells holds Size.x * Size.y codes column by column, entry x * Size.y + y is position
// (x, y), so column 0 comes first from row 0 (bottom) upward. A code is compared as a whole,
// case-sensitive string with each type's Value; a code that matches no type gives no type.
// Loading and saving as JSON: BoardConfigJson.h.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace tavik {

struct BoardConfig {
    // Type names the rules give a meaning to.
    static constexpr std::string_view FillName = "fill";
    static constexpr std::string_view TestName = "test";

    struct CellType {
        std::string Name;   // the role; the rules look types up by it (several types may share one)
        std::string Value;  // the code written into Cells
        engine::Color Color = engine::Color::White();  // authoring colour only; the rules never read it
        bool operator==(const CellType&) const = default;
    };

    std::vector<CellType> Types;     // in authoring order
    engine::Vec2Int Size{0, 0};      // columns (x) and rows (y)
    std::vector<std::string> Cells;  // column-major codes, Size.x * Size.y of them

    bool operator==(const BoardConfig&) const = default;

    // j + i * Size.y, the list position of (i, j). 64-bit so no size can overflow it.
    int64_t GetIndex(int32_t i, int32_t j) const;
    // The code at (i, j); the empty string when that list position is negative or past the end.
    const std::string& GetCellValue(int32_t i, int32_t j) const;
    // The first type whose Value equals the code, or nullptr (pointer into Types; valid until Types changes).
    const CellType* GetCellType(std::string_view code) const;
    // The Value of every type whose Name is in the list, in the order of Types.
    std::vector<std::string> GetValuesForNames(const std::vector<std::string>& names) const;
    // Every (x, y) whose code is in the list, in grid order: x from 0 to Size.x - 1 and, within a
    // column, y from 0 to Size.y - 1. Consumers depend on this order.
    std::vector<engine::Vec2Int> GetIndexesForValues(const std::vector<std::string>& codes) const;
    std::vector<engine::Vec2Int> GetIndexesForName(std::string_view name) const;
    std::vector<engine::Vec2Int> GetIndexesForNames(const std::vector<std::string>& names) const;

    // Authoring: gives (i, j) the next type of Types, wrapping around; a code of no type becomes
    // the first type. Logs "bad index = {0}    cells count = {1}" for a position outside Cells.
    void CellToNextValue(int32_t i, int32_t j);
    // Authoring: makes Cells exactly Size.x * Size.y long, filled with the first type's code and
    // the old codes copied over by list position. Logs "RefreshCells" (error level, a trace) and
    // "Not types for fill board" when Types is empty (then nothing changes).
    void RefreshCells();

    // Upper bounds an authored grid may reach; larger ones are refused by the loader and by RefreshCells.
    static constexpr int32_t MaxSide = 1024;
    static constexpr int64_t MaxCells = 65536;
};

struct HexBoardConfig : BoardConfig {};
struct RectBoardConfig : BoardConfig {};

}  // namespace tavik
