#pragma once
// GameStateChecker: turns the end of a round into menus, an interstitial attempt and counters,
// and shows the tutorial at the very first round. A component of the round scene; it works only
// through the events it subscribes to.
//
// When it first starts: fills its injected fields (AdsService, AppService, ResourcesService),
// finds the scene's GameView, subscribes to its OnChangeGameState and starts the tutorial check:
//   after 0.3 s, reads "gamePlays" (default 0) and adds 1 to it; when it was 0, shows the tutorial
//   menu with { "TutorialConfig": std::shared_ptr<const TutorialConfig> (null when the game
//   configuration has none) }.
// Round end (t = 0 is the round's OnEndGame):
//   Win   { "game": std::shared_ptr<Game> }; "level" + 1 at once; the win menu at t = 1.0 s
//   Lose  { "reason": GameEndReasonType, "rewardCallback": tavik::Action }; the lose menu at 1.0 s
//   then, when _tryShowIntersitial, AdsService::TryShowInterstitial 1.0 s (of game time) after
//   the menu, unless the round is being played again by then (continued under a rewarded ad).
// The reward callback continues the round (Game::RewardCompleteOnLose) when it is still lost;
// a call after the round went on (a second call of a stored callback) is logged and ignored.
// Waits are game time and belong to this component: they are dropped with the scene.
#include <string>

#include "core/scenes/SceneData.h"
#include "core/services/InjectField.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/GameTypes.h"

namespace tavik {

class AdsService;
class AppService;
class GameView;
class ResourcesService;

class GameStateChecker final : public engine::Component, public IInjectable {
public:
    static constexpr float TutorialCheckDelay = 0.3f;
    static constexpr const char* GamePlaysKey = "gamePlays";
    static constexpr const char* LevelKey = "level";

    // Scene settings (before the component starts); the defaults are the component's own.
    std::string _winMenu = "WinMenu";
    std::string _loseMenu = "LoseMenu";
    std::string _tutorialMenu = "TutorialMenu";
    float _delayShowMenu = 1.f;
    bool _tryShowIntersitial = true;
    float _delayShowInterstitial = 1.f;

    GameView* GetGameView() const { return _gameView.Get(); }

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnChangeGameState(GameStateType state, GameEndReasonType reason);
    void RewardCompleteOnLose();
    engine::Routine TutorialCheck();
    engine::Routine MenuStep(std::string menuName, SceneData data);
    engine::Routine InterstitialStep();

    AdsService* _adsService = nullptr;
    AppService* _appService = nullptr;
    ResourcesService* _resourcesService = nullptr;
    engine::Ref<GameView> _gameView;
    engine::Connection _onChangeGameState;
};

}  // namespace tavik
