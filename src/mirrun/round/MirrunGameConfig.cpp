/*
 * Answers lookups on the loaded configuration without changing it; a picture index wraps round its
 * list, while targets and board plates are found by scanning for the first match.
 */
#include "mirrun/round/MirrunGameConfig.h"

#include <algorithm>

namespace tavik::mirrun {

int32_t MirrunGameConfig::CountFiguresInPocket() const {
    return std::clamp(_countFiguresInPocket, 1, MaxCountFiguresInPocket);
}

std::string MirrunGameConfig::GetCellSprite(int64_t i, bool colorBlind) const {
    const std::vector<std::string>& sprites = CellSprites(colorBlind);
    if (sprites.empty()) return {};
    // With 8 sprites, index 8 gives entry 0 and -1 gives entry 7.
    return sprites[static_cast<size_t>(WrapIndex(i, static_cast<int64_t>(sprites.size())))];
}

std::string MirrunGameConfig::GetTargetSprite(int32_t id) const {
    for (const auto& t : _targets)
        if (t.Id == id) return t.Icon;
    return {};
}

const std::string* MirrunGameConfig::GetBoardPlate(const std::vector<engine::Vec2Int>& outline) const {
    for (const auto& p : _boardPlates)
        if (p.Outline == outline) return &p.Plate;
    return nullptr;
}

}  // namespace tavik::mirrun
