/*
 * Turns arriving scene data into a running round and relays events between that round, the menus
 * and the view's canvas group. Data enters through OnSetData, which builds the round, connects to
 * it and then announces completion, in that order. Later the round's events come back through the
 * On... handlers, and menu notifications are passed on to the round as resume or pause. OnDestroy
 * undoes these connections.
 */
#include "game/GameView.h"

#include "core/scenes/SceneParams.h"
#include "core/services/InjectService.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/HintButtons.h"
#include "menus/BaseMenu.h"
#include "menus/MenusService.h"

namespace tavik {

engine::CanvasGroup* GameView::GetCanvasGroup() const { return _canvasGroup.Get(); }

void GameView::Awake() {
    if (auto* params = GetComponent<SceneParams>())
        _onSetData = params->OnSetData.Connect([this](const SceneData& data) { OnSetData(data); });
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    InjectService::Bind<GameView>(this);
    InjectService::BindFields(this);
}

void GameView::OnSetData(const SceneData& data) {
    if (_hasData) {
        engine::Log::Warning("GameView.OnSetData: the round is already built; the new data is ignored");
        return;
    }
    const GameParams* params = TryGetData<GameParams>(data, GameParams::SceneDataKey);
    if (!params) {
        engine::Log::Error("GameView.OnSetData: no 'gameParams' in the scene data");
        return;
    }
    // Set only once a valid record is found, so a table without parameters does not block a later
    // good one.
    _hasData = true;
    _gameParams = *params;
    // The builder gets a temporary copy, so it must not keep a reference to its argument; the
    // lasting record is `_gameParams`.
    InitWithLevelNumber(GameParams(_gameParams));
    InitGameStep2();
    // Raised last, so listeners find the round connected and the hint views initialised. It is
    // also raised when no round was built, so listeners must check GetGame for null.
    InitComplete();
}

void GameView::InitGameStep2() {
    if (Game* game = _game.get()) {
        _onEndGame =
            game->OnEndGame.Connect([this](GameStateType s, GameEndReasonType r) { OnEndGame(s, r); });
        _onLockedTouch = game->OnLockedTouch.Connect([this](bool locked) { OnLockedTouch(locked); });
        _onReborn = game->OnReborn.Connect([this] { OnReborn(); });
    } else {
        engine::Log::Error("GameView.InitGameStep2: no round was built");
    }
    InitHints();
    if (_gameMenu) {
        menus::MenusService* service = menus::MenusService::Instance();
        if (!service) {
            engine::Log::Error(
                "GameView.InitGameStep2: no menu service; the round will not pause with the menus");
            // Only the menu link is skipped here; the caller still completes the start-up.
            return;
        }
        _menusService = service;
        // Passing `this` as the owner is what lets OnDestroy remove both handlers with
        // RemoveOwner.
        service->OnShowMenu.Add([this](menus::BaseMenu* m) { OnShowMenu(m); }, this);
        service->OnHideMenu.Add([this](menus::BaseMenu* m) { OnHideMenu(m); }, this);
    }
}

void GameView::InitHints() {
    Game* game = _game.get();
    if (!game) return;
    engine::GameObject* go = GetGameObject();
    std::vector<HintsView*> views = go->GetComponentsInChildren<HintsView>(true);
    if (!views.empty()) {
        // Static, so the reference handed to Init does not point to a temporary when there is no
        // configuration.
        static const std::vector<std::shared_ptr<HintSO>> kNone;
        views.front()->Init(game, _gameConfig ? _gameConfig->Hints : kNone);
    }
    for (OneHintView* one : go->GetComponentsInChildren<OneHintView>(true)) one->Init(game);
}

void GameView::InitComplete() {
    if (_isInitComplete) return;
    _isInitComplete = true;
    OnInitComplete.Invoke();
}

void GameView::OnEndGame(GameStateType state, GameEndReasonType reason) { EndGame(state, reason); }

void GameView::EndGame(GameStateType state, GameEndReasonType reason) {
    // Recorded before the event, so a listener that asks GetGameState already gets the final
    // state.
    _gameState = state;
    // A listener may destroy this view during the event. The reference is tested afterwards, and
    // no member may be touched once it is empty.
    engine::Ref<GameView> self(this);
    OnChangeGameState.Invoke(state, reason);
    if (!self) return;
    // The fade starts 0.2 s after the win and ends at 0.5 s.
    if (state == GameStateType::Win)
        if (engine::CanvasGroup* group = _canvasGroup.Get())
            engine::Tweens::Fade(group, 0.f, WinFadeSeconds).SetDelay(WinFadeDelay);
}

void GameView::OnLockedTouch(bool locked) {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->interactable = !locked;
}

void GameView::OnReborn() {
    if (_gameMenu) menus::MenusService::Show(&*_gameMenu, {});
}

bool GameView::IsGameMenu(const menus::BaseMenu* menu) const {
    // The shown menu is an instance and `_gameMenu` its template, so they are matched by type name
    // against template name, not by pointer.
    return _gameMenu && menu && menu->TypeName() == _gameMenu->Name();
}

void GameView::OnShowMenu(menus::BaseMenu* menu) {
    if (IsGameMenu(menu) && _game) _game->Resume();
}

void GameView::OnHideMenu(menus::BaseMenu* menu) {
    if (IsGameMenu(menu) && _game) _game->Pause();
}

void GameView::OnDestroy() {
    // The connections go before Game::Destroy, so events raised while the round shuts down no
    // longer reach this view.
    _onSetData.Disconnect();
    _onEndGame.Disconnect();
    _onLockedTouch.Disconnect();
    _onReborn.Disconnect();
    if (_game) {
        _game->Destroy();
        _game.reset();
    }
    if (menus::MenusService* service = _menusService.Get()) {
        service->OnShowMenu.RemoveOwner(this);
        service->OnHideMenu.RemoveOwner(this);
    }
    _menusService.Reset();
}

}  // namespace tavik
