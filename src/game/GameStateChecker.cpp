/*
 * Carries the end of a round from the GameView event to a menu and then an advertisement. The
 * event handler fills a SceneData table and starts MenuStep, which shows the menu after its delay
 * and may start InterstitialStep, so the advertisement is timed from the menu rather than from the
 * round's end. The tutorial check is a separate routine started once from Start. The routines
 * share the injected services and the view reference, and test them at the point of use because
 * time passes between the steps.
 */
#include "game/GameStateChecker.h"

#include <memory>

#include "ads/AdsService.h"
#include "core/services/Action.h"
#include "core/services/AppService.h"
#include "core/services/InjectService.h"
#include "core/services/ResourcesService.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/GameView.h"
#include "menus/MenusService.h"
#include "menus/type1/TutorialMenu.h"

namespace tavik {

namespace {

// Looks below the roots of the component's own scene first, so with several scenes loaded it pairs
// with the view beside it. The wider search is the fallback when there is no scene or no view in
// it.
GameView* FindGameView(engine::GameObject* self) {
    if (engine::Scene* scene = self->GetScene())
        for (engine::GameObject* root : scene->GetRootObjects())
            if (GameView* v = root->GetComponentInChildren<GameView>(true)) return v;
    return engine::GameObject::FindFirstObjectOfType<GameView>(true);
}

}  // namespace

void GameStateChecker::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    table.Add(&_adsService);
    table.Add(&_appService);
    table.Add(&_resourcesService);
}

void GameStateChecker::Start() {
    // Must come before the routine and the subscription, since both use the injected services.
    InjectService::BindFields(this);
    GameView* view = FindGameView(GetGameObject());
    _gameView = view;
    if (view)
        _onChangeGameState = view->OnChangeGameState.Connect(
            [this](GameStateType s, GameEndReasonType r) { OnChangeGameState(s, r); });
    else
        engine::Log::Error("GameStateChecker: no GameView in the scene");
    // Started even when no view was found: counting rounds and showing the tutorial do not need
    // one.
    StartRoutine(TutorialCheck());
}

void GameStateChecker::OnDestroy() { _onChangeGameState.Disconnect(); }

engine::Routine GameStateChecker::TutorialCheck() {
    co_await engine::WaitSeconds{TutorialCheckDelay};
    if (!_resourcesService) {
        engine::Log::Error("GameStateChecker: no ResourcesService; rounds are not counted");
        co_return;
    }
    // The read must precede the change: the first round reads 0, stores 1 and goes on to the
    // tutorial; the second reads 1 and stops below.
    int gamePlays = _resourcesService->GetResourceValueInt(GamePlaysKey, 0);
    _resourcesService->ChangeResource(GamePlaysKey, 1, nullptr);
    if (gamePlays != 0) co_return;
    SceneData data;
    data["TutorialConfig"] =
        menus::type1::TutorialMenu::ConfigOf(_appService ? _appService->GetGameConfig() : nullptr);
    menus::MenusService::Show(std::string_view(_tutorialMenu), data);
}

void GameStateChecker::OnChangeGameState(GameStateType state, GameEndReasonType reason) {
    switch (state) {
    case GameStateType::Lose: {
        SceneData data;
        data["reason"] = reason;
        data["rewardCallback"] = Action::Of<&GameStateChecker::RewardCompleteOnLose>(this);
        StartRoutine(MenuStep(_loseMenu, std::move(data)));
        break;
    }
    case GameStateType::Win: {
        SceneData data;
        GameView* view = _gameView.Get();
        // Both branches give the same pointer type, so the entry is present and holds a null
        // pointer when the view is gone.
        data["game"] = view ? view->GetGameShared() : std::shared_ptr<Game>();
        StartRoutine(MenuStep(_winMenu, std::move(data)));
        // Counted here and not in MenuStep, because a routine dropped with the scene during the
        // delay would lose the won level.
        if (_resourcesService)
            _resourcesService->ChangeResource(LevelKey, 1, nullptr);
        else
            engine::Log::Error("GameStateChecker: no ResourcesService; the won level is not counted");
        break;
    }
    case GameStateType::Play:
    case GameStateType::Wrong: break;
    }
}

// Takes its arguments by value: the routine outlives the switch case that built the table, and
// references would dangle after the first wait.
engine::Routine GameStateChecker::MenuStep(std::string menuName, SceneData data) {
    co_await engine::WaitSeconds{_delayShowMenu};
    menus::MenusService::Show(std::string_view(menuName), data);
    if (_tryShowIntersitial) StartRoutine(InterstitialStep());
}

// Only a round back in play cancels the attempt; a missing view or round does not.
engine::Routine GameStateChecker::InterstitialStep() {
    co_await engine::WaitSeconds{_delayShowInterstitial};
    // The wait stands still under a full-screen advertisement: a player who continued the lost
    // round through the rewarded one is back in play when it ends, and no interstitial belongs
    // over a round being played.
    if (GameView* view = _gameView.Get();
        view && view->GetGame() && view->GetGame()->GameState == GameStateType::Play) {
        engine::Log::Info("GameStateChecker: the round goes on; no interstitial");
        co_return;
    }
    if (_adsService)
        _adsService->TryShowInterstitial();
    else
        engine::Log::Warning("GameStateChecker: no AdsService; no interstitial");
}

// Finds the round at the moment of the call, since the menu may run the callback long after the
// loss.
void GameStateChecker::RewardCompleteOnLose() {
    GameView* view = _gameView.Get();
    Game* game = view ? view->GetGame() : nullptr;
    if (!game) {
        engine::Log::Error("GameStateChecker.RewardCompleteOnLose: no round");
        return;
    }
    if (game->GameState != GameStateType::Lose) {
        engine::Log::Warning(
            "GameStateChecker.RewardCompleteOnLose: the round is not lost; nothing to continue");
        return;
    }
    game->RewardCompleteOnLose();
}

}  // namespace tavik
