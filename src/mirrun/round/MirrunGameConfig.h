#pragma once
// The game configuration of the puzzle: pocket size, the board grid, the figure shapes, cell and
// target pictures, the plates of the board outlines, plus the level catalogue (LevelsGameConfig). Authored
// data (see MirrunGameConfigJson.h for the file), read-only at run time, held through std::shared_ptr.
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

// The plate picture drawn behind boards of one outline.
struct BoardPlateConfig {
    std::vector<engine::Vec2Int> Outline;  // the board cells ("fill" and "test" positions), grid order
    std::string Plate;                     // the picture
};

class MirrunGameConfig : public LevelsGameConfig {
public:
    static constexpr int32_t DefaultCountFiguresInPocket = 3;
    static constexpr int32_t MaxCountFiguresInPocket = 16;

    int32_t _countFiguresInPocket = DefaultCountFiguresInPocket;
    HexBoardConfig _board;
    std::vector<HexBoardConfig> _figures;
    std::vector<std::string> _cellSprites;
    // The figure cells of the colour-blind look (PlayerLooks); empty: the ones above serve.
    std::vector<std::string> _colorBlindCellSprites;
    std::string _cellTargetSprite;
    std::vector<TargetConfig> _targets;
    // The plates of the board outlines; empty: every board gets the round's own plate picture.
    std::vector<BoardPlateConfig> _boardPlates;

    // How many figures a refill adds, kept within [1, MaxCountFiguresInPocket].
    int32_t CountFiguresInPocket() const;
    const HexBoardConfig& GetBoardConfig() const { return _board; }
    const std::vector<HexBoardConfig>& Figures() const { return _figures; }
    // Entry i modulo the list length (negative i too); "" for an empty list. With `colorBlind`,
    // of the colour-blind list when there is one.
    std::string GetCellSprite(int64_t i, bool colorBlind = false) const;
    const std::vector<std::string>& CellSprites(bool colorBlind) const {
        return colorBlind && !_colorBlindCellSprites.empty() ? _colorBlindCellSprites : _cellSprites;
    }
    const std::string& CellTargetSprite() const { return _cellTargetSprite; }
    // The Icon of the first target kind with that Id; "" when there is none.
    std::string GetTargetSprite(int32_t id) const;
    // The plate of the first outline equal to `outline` (board cells in grid order), or null.
    const std::string* GetBoardPlate(const std::vector<engine::Vec2Int>& outline) const;
};

}  // namespace tavik::mirrun
