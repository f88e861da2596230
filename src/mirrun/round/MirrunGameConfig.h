#pragma once
// The game configuration of the puzzle: pocket size, the board grid, the figure shapes, cell and
// target pictures, plus the level catalogue (LevelsGameConfig). Authored data (see
// MirrunGameConfigJson.h for the file), read-only at run time, held through std::shared_ptr.
// Pictures are paths below the assets folder ("pictures/cell_red.png").
#include <cstdint>
#include <string>
#include <vector>

#include "game/LevelsGameConfig.h"
#include "mirrun/rules/BoardConfig.h"

namespace tavik::mirrun {

struct TargetConfig {
    int32_t Id = 0;
    std::string Icon;
};

class MirrunGameConfig : public LevelsGameConfig {
public:
    static constexpr int32_t DefaultCountFiguresInPocket = 3;
    static constexpr int32_t MaxCountFiguresInPocket = 16;

    int32_t _countFiguresInPocket = DefaultCountFiguresInPocket;
    HexBoardConfig _board;
    std::vector<HexBoardConfig> _figures;
    std::vector<std::string> _cellSprites;
    std::string _cellTargetSprite;
    std::vector<TargetConfig> _targets;

    // How many figures a refill adds, kept within [1, MaxCountFiguresInPocket].
    int32_t CountFiguresInPocket() const;
    const HexBoardConfig& GetBoardConfig() const { return _board; }
    const std::vector<HexBoardConfig>& Figures() const { return _figures; }
    // Entry i modulo the list length (negative i too); "" for an empty list.
    std::string GetCellSprite(int64_t i) const;
    const std::string& CellTargetSprite() const { return _cellTargetSprite; }
    // The Icon of the first target kind with that Id; "" when there is none.
    std::string GetTargetSprite(int32_t id) const;
};

}  // namespace tavik::mirrun
