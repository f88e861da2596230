/*
 * Looks up and edits a grid of text codes stored column by column. A search by type name runs in
 * two stages: the names become the codes of the matching types, then the grid is walked for
 * positions that hold one of those codes. Lookups and edits share one index formula, and its
 * result is checked against the length of Cells, not against Size. Both are public fields and can
 * disagree after Size is edited; RefreshCells brings them back in step.
 */
#include "mirrun/rules/BoardConfig.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace tavik {

namespace {
// GetCellValue returns a reference to this for positions outside Cells, so it has to outlive the
// call; a local string would leave the caller with a dangling reference.
const std::string kEmpty;

bool Contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}
}  // namespace

int64_t BoardConfig::GetIndex(int32_t i, int32_t j) const {
    // With Size.y = 9, (2, 3) gives 3 + 2 * 9 = 21.
    return static_cast<int64_t>(j) + static_cast<int64_t>(i) * static_cast<int64_t>(Size.y);
}

const std::string& BoardConfig::GetCellValue(int32_t i, int32_t j) const {
    const int64_t p = GetIndex(i, j);
    if (p < 0 || p >= static_cast<int64_t>(Cells.size())) return kEmpty;
    return Cells[static_cast<size_t>(p)];
}

const BoardConfig::CellType* BoardConfig::GetCellType(std::string_view code) const {
    for (const CellType& t : Types)
        if (t.Value == code) return &t;
    return nullptr;
}

std::vector<std::string> BoardConfig::GetValuesForNames(const std::vector<std::string>& names) const {
    std::vector<std::string> values;
    for (const CellType& t : Types)
        if (Contains(names, t.Name)) values.push_back(t.Value);
    return values;
}

std::vector<engine::Vec2Int> BoardConfig::GetIndexesForValues(const std::vector<std::string>& codes) const {
    std::vector<engine::Vec2Int> result;
    if (codes.empty()) return result;
    // Positions past the end of Cells read as the empty string; they can only match when some
    // type's code is empty, so otherwise the walk needs to cover the stored entries only.
    const bool emptyMatches = Contains(codes, kEmpty);
    for (int32_t x = 0; x < Size.x; ++x) {
        // Column starts grow with x, so once one lies past the stored codes the later ones do too.
        // With Size.y = 9 and 20 codes, x = 3 starts at 27 and ends the walk.
        if (!emptyMatches && GetIndex(x, 0) >= static_cast<int64_t>(Cells.size())) break;
        for (int32_t y = 0; y < Size.y; ++y)
            if (Contains(codes, GetCellValue(x, y))) result.push_back({x, y});
    }
    return result;
}

std::vector<engine::Vec2Int> BoardConfig::GetIndexesForName(std::string_view name) const {
    return GetIndexesForValues(GetValuesForNames({std::string(name)}));
}

std::vector<engine::Vec2Int> BoardConfig::GetIndexesForNames(const std::vector<std::string>& names) const {
    return GetIndexesForValues(GetValuesForNames(names));
}

void BoardConfig::CellToNextValue(int32_t i, int32_t j) {
    const int64_t p = GetIndex(i, j);
    if (p < 0 || p >= static_cast<int64_t>(Cells.size())) {
        engine::Log::Error(engine::Format("bad index = {0}    cells count = {1}", p, Cells.size()));
        return;
    }
    // Without types there is no next one to give.
    if (Types.empty()) {
        engine::Log::Error("Not types for fill board");
        return;
    }
    std::string& code = Cells[static_cast<size_t>(p)];
    size_t next = 0;
    for (size_t k = 0; k < Types.size(); ++k) {
        if (Types[k].Value == code) {
            next = k + 1;
            break;
        }
    }
    // A match on the last of three types gives next = 3, which wraps to 0. A code of no type has
    // left next at 0 already.
    if (next >= Types.size()) next = 0;
    code = Types[next].Value;
}

void BoardConfig::RefreshCells() {
    engine::Log::Error("RefreshCells");
    if (Types.empty()) {
        engine::Log::Error("Not types for fill board");
        return;
    }
    // A negative side means an empty grid; a product of two negatives must not read as a size.
    const int64_t columns = std::max<int64_t>(0, Size.x);
    const int64_t rows = std::max<int64_t>(0, Size.y);
    const int64_t count = columns * rows;
    // Tested before the allocation below, so a mistyped Size cannot request a huge list.
    if (count > MaxCells) {
        engine::Log::Error(engine::Format("RefreshCells: size {0} x {1} is larger than {2} cells", Size.x,
                                          Size.y, MaxCells));
        return;
    }
    std::vector<std::string> cells(static_cast<size_t>(count), Types.front().Value);
    const size_t common = std::min(cells.size(), Cells.size());
    // Codes keep their list position, not their (x, y): when Size.y goes from 2 to 3, entry 2
    // moves from (1, 0) to (0, 2).
    for (size_t p = 0; p < common; ++p) cells[p] = std::move(Cells[p]);
    Cells = std::move(cells);
}

}  // namespace tavik
