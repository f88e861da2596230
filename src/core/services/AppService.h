#pragma once
// AppService: the first service of the start-up list. Init sets the engine's target frame rate to
// 60 frames per second, adds the tick loop (Updater) and the routine runner (CoRunner) to its own
// object, keeps that object across scene changes (the other services live below it), binds itself
// for field injection and reports success.
//
// It carries the game configuration (game/GameConfig.h, the level catalogue's record), handed in by
// the start scene. The type is only forward-declared here: AppService neither builds nor inspects
// it, and the core layer does not include the round framework.
#include <memory>

#include "core/services/BaseService.h"

namespace tavik {

class GameConfig;

class AppService : public BaseService {
public:
    static constexpr int TargetFrameRate = 60;

    void Init(std::shared_ptr<AppData> appData, CompleteCallback callbackComplete) override;

    // The IsDebug flag of the application data it was started with (false before).
    bool IsDebug() const { return GetAppData() && GetAppData()->IsDebug; }

    // The game configuration (null until the scene sets one).
    GameConfig* GetGameConfig() const { return _gameConfig.get(); }
    const std::shared_ptr<GameConfig>& GetGameConfigShared() const { return _gameConfig; }
    void SetGameConfig(std::shared_ptr<GameConfig> config) { _gameConfig = std::move(config); }

private:
    std::shared_ptr<GameConfig> _gameConfig;
};

}  // namespace tavik
