#pragma once
// GameLauncher: starts a round. Every launch loads the round scene (build index 3) through the
// scene loader with the data table { "gameParams": a copy of the parameters }; the round scene's
// game view builds the round from it.
//
// ReplayCurrentLevel and Restart (the same) start the round of the game view found in the open
// scenes again with a copy of its parameters (same level, order, title and custom data); without
// a game view, or with one that never received its parameters, they log and do nothing.
#include <cstdint>
#include <optional>
#include <string>

#include "core/scenes/SceneData.h"
#include "game/GameParams.h"

namespace tavik {

class GameLauncher {
public:
    static constexpr int GameSceneIndex = 3;

    static void PlayLevel(const GameParams& gameParams);
    static void PlayLevel(int32_t levelNumber, OrderAssetType orderType, std::optional<SceneData> customData);
    static void PlayLevel(int32_t levelNumber, std::string levelTitle, OrderAssetType orderType,
                          std::optional<SceneData> customData);
    static void ReplayCurrentLevel();
    static void Restart();
};

}  // namespace tavik
