#pragma once
// GameParams: the parameters of one round, always copied by value (into the scene data table
// under "gameParams", into the game view, back out for a replay).
//
// The two shorter constructors title the round "Level {0}" with the level number (plain text, not
// localized). CustomData carries extra launch values (the level start menus put the chosen
// difficulty under "difficult"); the hexagonal round reads neither the title nor the custom data.
#include <cstdint>
#include <optional>
#include <string>

#include "core/scenes/SceneData.h"
#include "game/GameTypes.h"

namespace tavik {

struct GameParams {
    GameParams() = default;
    GameParams(int32_t levelNumber, std::optional<SceneData> customData);
    GameParams(int32_t levelNumber, OrderAssetType orderType, std::optional<SceneData> customData);
    GameParams(int32_t levelNumber, std::string levelTitle, OrderAssetType orderType,
               std::optional<SceneData> customData);

    int32_t LevelNumber = 0;  // from 1
    std::string LevelTitle;
    OrderAssetType OrderType = OrderAssetType::Levels;
    std::optional<SceneData> CustomData;  // none when the launch carried no extra values

    // The scene data key of the record.
    static constexpr const char* SceneDataKey = "gameParams";
    static std::string DefaultTitle(int32_t levelNumber);
};

}  // namespace tavik
