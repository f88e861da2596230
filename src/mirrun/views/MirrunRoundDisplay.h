#pragma once
// MirrunRoundDisplay: the display side of the round's game view. It receives the round's model
// objects (IGameView::Init, called from the round's constructor) and hands them to the board,
// pocket, task and score views, and moves figure views between the pocket and the board when
// the round says so.
//
// Use: the scene's game view owns the round (std::shared_ptr<MirrunGame>) and this component
// (on a scene object). Give it the configuration and the views (SetConfig, SetViews), construct
// the round with this display as its IGameView, then Attach(round). The display keeps only a
// weak reference to the round and scoped subscriptions, so the round may go first.
//
// Hints: while the round has a targeted hint selected, the board's tap area listens and a tap on
// a board cell asks the round to run the hint there (a tap the round refuses plays the refused
// sound); the bulb's drop is lit on the board for BulbSeconds; when the bulb finds no drop, the
// message "strNoPieceFits" is shown.
//
// Sounds (RoundSounds, silent without a bound sound service): a pick, a placed figure (with a
// light vibration), a refused drop, and one clearing sound per drop that completed lines.
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/GameTypes.h"
#include "mirrun/round/IGameView.h"
#include "mirrun/round/LevelModel.h"

namespace tavik {
class ResourcesService;
}

namespace tavik::mirrun {

class BoardLine;
class BoardTapArea;
class BoardView;
class Figure;
class MirrunGame;
class MirrunGameConfig;
class PocketView;
class ScoresView;
class TasksView;

class MirrunRoundDisplay final : public engine::Component, public IGameView {
public:
    static constexpr float BulbSeconds = 2.f;

    void SetConfig(std::shared_ptr<const MirrunGameConfig> config) { _config = std::move(config); }
    void SetViews(BoardView* board, PocketView* pocket, TasksView* tasks, ScoresView* scores);
    // The surface over the board that takes the taps of a targeted hint (optional).
    void SetTapArea(BoardTapArea* tapArea);

    // BoardView.Init, PocketView.Init, TasksView.Init, ScoresView.Init, in this order.
    void Init(Board& board, Pocket& pocket, const std::vector<std::shared_ptr<Task>>* tasks,
              Scores* scores) override;
    // Subscribes to the round's figure hand-over events and its end / continuation (figures stop
    // taking touches while the round is not being played). Replaces an earlier round.
    void Attach(const std::shared_ptr<MirrunGame>& game);
    void Detach();

    void OnFigureTouch(Figure& figure);
    void OnFigureToPocket(Figure& figure);
    void OnFigureConnectToBoard(Figure& figure);

    std::shared_ptr<MirrunGame> GetGame() const { return _game.lock(); }
    const std::shared_ptr<const MirrunGameConfig>& Config() const { return _config; }
    BoardView* GetBoardView() const { return _boardView.Get(); }
    PocketView* GetPocketView() const { return _pocketView.Get(); }
    TasksView* GetTasksView() const { return _tasksView.Get(); }
    ScoresView* GetScoresView() const { return _scoresView.Get(); }

    // Builds the round for this display: the round is constructed with this display as its view
    // (so the views attach before the first refill) and attached. `resources` may be null.
    std::shared_ptr<MirrunGame> CreateRound(std::shared_ptr<const MirrunGameConfig> config,
                                            std::optional<LevelModel> levelModel, OrderAssetType orderType,
                                            ResourcesService* resources);

protected:
    void OnDestroy() override;

private:
    void SetFiguresInteractable(bool interactable);
    void OnBoardTap(engine::Vec2 world);
    // One clearing sound per drop, by the number of lines and the combo (RoundSounds).
    void OnCompleteLines(const std::vector<const BoardLine*>& lines);

    std::shared_ptr<const MirrunGameConfig> _config;
    engine::Ref<BoardView> _boardView;
    engine::Ref<PocketView> _pocketView;
    engine::Ref<TasksView> _tasksView;
    engine::Ref<ScoresView> _scoresView;
    engine::Ref<BoardTapArea> _tapArea;
    std::weak_ptr<MirrunGame> _game;
    engine::Connection _onTouch, _onToPocket, _onConnect, _onEnd, _onReborn, _onLines;
    engine::Connection _onSelectHint, _onHintDrop, _onHintNoDrop;
};

}  // namespace tavik::mirrun
