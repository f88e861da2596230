#pragma once
// GameView: the component at the root of the round scene. It receives the round parameters from
// the scene change (a SceneParams component on its own object), owns the round (Game) and
// forwards its end, ties the round's pause state to the in-round menu, and fades itself out after
// a win.
//
// Start-up: when created (Awake) it subscribes to the SceneParams of its own object, takes the
// CanvasGroup of its own object, binds itself for injection under GameView and fills its own
// injectable fields. When the scene data arrives (OnSetData): the "gameParams" record is copied,
// the virtual InitWithLevelNumber builds the round, InitGameStep2 subscribes to the round's
// OnEndGame / OnLockedTouch / OnReborn, initialises the hint views (InitHints) and, when an in-round menu is
// set, to the menu service's show and hide notifications; then IsInitComplete becomes true and OnInitComplete
// is raised. A table without "gameParams" is logged and builds nothing; a second table is ignored.
//
// Reactions:
//   round end      GameState = state, OnChangeGameState(state, reason); on a win the canvas group
//                  fades to 0 over 0.3 s after 0.2 s (a loss leaves the view visible)
//   touch lock     the canvas group is interactable exactly while not locked
//   continuation   the in-round menu is shown again
//   menu shown     the in-round menu: Game::Resume      (other menus are ignored)
//   menu hidden    the in-round menu: Game::Pause — a menu that hides the others hides the
//                  in-round menu first, so it pauses the round until the in-round menu returns
//
// Destruction (scene unload): the view leaves the round's events, calls Game::Destroy and drops
// the round, and leaves the menu service's notifications. Components that need the round look the
// view up (or take it by injection) and wait for OnInitComplete when IsInitComplete is false.
#include <cstdint>
#include <memory>
#include <optional>

#include "core/scenes/SceneData.h"
#include "core/services/InjectField.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "game/GameParams.h"
#include "game/GameTypes.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace tavik {

class Game;
class GameConfig;

namespace menus {
class BaseMenu;
class MenusService;
}  // namespace menus

class GameView : public engine::Component, public IInjectable {
public:
    static constexpr float WinFadeDelay = 0.2f;
    static constexpr float WinFadeSeconds = 0.3f;

    // ---- scene setup ----
    void SetGameConfig(std::shared_ptr<GameConfig> config) { _gameConfig = std::move(config); }
    const std::shared_ptr<GameConfig>& GetGameConfig() const { return _gameConfig; }
    // The template of the menu on screen while the round is played (optional).
    void SetGameMenu(engine::Prefab menu) { _gameMenu = std::move(menu); }
    const engine::Prefab* GetGameMenu() const { return _gameMenu ? &*_gameMenu : nullptr; }

    // ---- read-only state ----
    Game* GetGame() const { return _game.get(); }
    // Shared, so a menu may hold the round across frames; null before the round is built.
    const std::shared_ptr<Game>& GetGameShared() const { return _game; }
    GameParams GetGameParams() const { return _gameParams; }
    OrderAssetType OrderType() const { return _gameParams.OrderType; }
    GameStateType GetGameState() const { return _gameState; }
    bool IsInitComplete() const { return _isInitComplete; }
    engine::CanvasGroup* GetCanvasGroup() const;
    // The board's rectangle on screen; none in the base.
    virtual engine::RectTransform* BoardRt() const { return nullptr; }
    // The points of a round that keeps a score (the endless round): the current score and the
    // stored best score it started with. None in the base and for rounds without a score.
    struct RoundScore {
        int32_t Score = 0;
        int32_t BestBefore = 0;
    };
    virtual std::optional<RoundScore> GetRoundScore() const { return std::nullopt; }

    engine::Event<> OnInitComplete;                                     // once, when the round is built
    engine::Event<GameStateType, GameEndReasonType> OnChangeGameState;  // the round ended

    // The scene data handler (SceneParams::OnSetData); public for tools and tests that build a
    // round without a scene change.
    void OnSetData(const SceneData& data);

protected:
    // Builds the round for `params`; nothing in the base.
    virtual void InitWithLevelNumber(const GameParams& params) { (void)params; }
    // Records the end and reacts to it (see above).
    virtual void EndGame(GameStateType state, GameEndReasonType reason);
    // Initialises the first HintsView below the view with the round and the configuration's hints,
    // then every OneHintView below it with the round.
    void InitHints();
    // Sets IsInitComplete and raises OnInitComplete (once).
    void InitComplete();
    // The round built by InitWithLevelNumber (replaces none; a view owns one round).
    void SetGame(std::shared_ptr<Game> game) { _game = std::move(game); }

    void Awake() override;
    void OnDestroy() override;

private:
    void InitGameStep2();
    void OnEndGame(GameStateType state, GameEndReasonType reason);
    void OnLockedTouch(bool locked);
    void OnReborn();
    void OnShowMenu(menus::BaseMenu* menu);
    void OnHideMenu(menus::BaseMenu* menu);
    bool IsGameMenu(const menus::BaseMenu* menu) const;

    std::shared_ptr<GameConfig> _gameConfig;
    std::optional<engine::Prefab> _gameMenu;
    std::shared_ptr<Game> _game;
    GameParams _gameParams;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    GameStateType _gameState = GameStateType::Play;
    bool _isInitComplete = false;
    bool _hasData = false;
    engine::Connection _onSetData, _onEndGame, _onLockedTouch, _onReborn;
    engine::Ref<menus::MenusService> _menusService;  // the service whose notifications it took
};

}  // namespace tavik
