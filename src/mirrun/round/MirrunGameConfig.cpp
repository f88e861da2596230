#include "mirrun/round/MirrunGameConfig.h"

#include <algorithm>

namespace tavik::mirrun {

int32_t MirrunGameConfig::CountFiguresInPocket() const {
    return std::clamp(_countFiguresInPocket, 1, MaxCountFiguresInPocket);
}

std::string MirrunGameConfig::GetCellSprite(int64_t i) const {
    if (_cellSprites.empty()) return {};
    return _cellSprites[static_cast<size_t>(WrapIndex(i, static_cast<int64_t>(_cellSprites.size())))];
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
