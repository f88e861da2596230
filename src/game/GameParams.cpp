/*
 * Each shorter constructor fills in one default and delegates to the next, so the members are set
 * only in the longest one.
 */
#include "game/GameParams.h"

#include "engine/base/Log.h"

namespace tavik {

std::string GameParams::DefaultTitle(int32_t levelNumber) { return engine::Format("Level {0}", levelNumber); }

GameParams::GameParams(int32_t levelNumber, std::optional<SceneData> customData)
    : GameParams(levelNumber, OrderAssetType::Levels, std::move(customData)) {}

// Level 7 gets the title "Level 7". The custom data is moved along the chain, not copied again.
GameParams::GameParams(int32_t levelNumber, OrderAssetType orderType, std::optional<SceneData> customData)
    : GameParams(levelNumber, DefaultTitle(levelNumber), orderType, std::move(customData)) {}

GameParams::GameParams(int32_t levelNumber, std::string levelTitle, OrderAssetType orderType,
                       std::optional<SceneData> customData)
    : LevelNumber(levelNumber),
      LevelTitle(std::move(levelTitle)),
      OrderType(orderType),
      CustomData(std::move(customData)) {}

}  // namespace tavik
