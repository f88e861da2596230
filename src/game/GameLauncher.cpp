/*
 * Starts rounds by packing the parameters into scene data and loading the round scene. The longer
 * overloads build a GameParams and pass it to the first one, and a replay takes its parameters
 * from the open game view.
 */
#include "game/GameLauncher.h"

#include "core/scenes/SceneLoader.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "game/GameView.h"

namespace tavik {

void GameLauncher::PlayLevel(const GameParams& gameParams) {
    SceneData data;
    // The table gets its own copy, so the launch does not depend on the caller's object staying
    // alive.
    data[GameParams::SceneDataKey] = gameParams;
    SceneLoader::LoadScene(GameSceneIndex, std::move(data));
}

void GameLauncher::PlayLevel(int32_t levelNumber, OrderAssetType orderType,
                             std::optional<SceneData> customData) {
    PlayLevel(GameParams(levelNumber, orderType, std::move(customData)));
}

void GameLauncher::PlayLevel(int32_t levelNumber, std::string levelTitle, OrderAssetType orderType,
                             std::optional<SceneData> customData) {
    PlayLevel(GameParams(levelNumber, std::move(levelTitle), orderType, std::move(customData)));
}

void GameLauncher::ReplayCurrentLevel() {
    GameView* view = engine::GameObject::FindFirstObjectOfType<GameView>();
    if (!view) {
        engine::Log::Error("GameLauncher.ReplayCurrentLevel: no game view in the open scenes");
        return;
    }
    // A view may exist before it has a round, so finding one is not enough.
    if (!view->IsInitComplete()) {
        engine::Log::Error("GameLauncher.ReplayCurrentLevel: the game view has no round to replay");
        return;
    }
    PlayLevel(view->GetGameParams());
}

void GameLauncher::Restart() { ReplayCurrentLevel(); }

}  // namespace tavik
