#pragma once
// One round of the hexagonal puzzle: the board and the pocket, refills with random figures that
// fit, the drag of a figure (hover marking, drop, return), targets collected into tasks, the score
// of the endless round, and the end of the round.
//
// Two kinds of round, by order type: Infinity (endless) has a score keeper and no tasks; Levels
// and Daily have one task per target of the level model (no tasks without a model) and no score.
//
// Construction, in order: InitHints (the hints of MirrunHints.h, each with the configuration's
// HintSO of its class name when there is one); the board (the level model's own board when it has
// one and the round is not endless, else the configuration's), with the round's target
// collection as the first listener of Board::OnCompleteLines; the empty pocket; the score keeper
// (endless: reads "bestScore", listens second) or the tasks; a stored round's board cells and task
// counts (when one is given and fits: RoundSave::Read; one that does not fit is dropped with a log
// line and the round starts fresh); IGameView::Init; the stored pocket, or the first refill.
// An end decided during construction is announced before anyone outside can subscribe.
//
// A savable round (MakeSavable, level rounds of the Levels order) keeps its state in its level's
// progress entry, marked Started: at the start, after every drop, hint and continuation while the
// round is played, and whenever level progress is saved (the service writes the file at most once
// a second). A win clears the entry; a round left after a loss clears it when it is destroyed; a
// round left while it is played is written out at once.
//
// Events (synchronous, main thread): OnFigureTouch when a pocket figure is pressed;
// OnFigureConnectToBoard after a placed figure left the pocket and the end check ran (before the
// refill); OnFigureToPocket after a refused drop and its end check. Inherited: OnEndGame once per
// stretch of play (Win, or Lose with LeftSteps or Unknown), OnReborn on a continuation.
//
// Ownership: the round owns board, pocket, tasks and score keeper; the view pointer is not owned
// and is used only inside the constructor. The round subscribes to every figure it puts into the
// pocket; those subscriptions end when the figure is placed or when the round is destroyed. The
// resources service is not owned and may be null (then "bestScore" reads as 0 and is not stored).
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "game/Game.h"
#include "mirrun/round/IGameView.h"
#include "mirrun/round/LevelModel.h"
#include "mirrun/round/MirrunGameConfig.h"
#include "mirrun/round/RoundSave.h"
#include "mirrun/round/Task.h"
#include "mirrun/rules/Board.h"
#include "mirrun/rules/Figure.h"

namespace tavik {
class LevelsProgressService;
class ResourcesService;
}  // namespace tavik

namespace tavik::mirrun {

class MirrunGame : public Game {
public:
    static constexpr std::string_view BestScoreKey = "bestScore";

    // `config` must not be null (a null config is logged and replaced by an empty board, on which
    // the round is lost at once). `view` may be null (tests, tools).
    MirrunGame(std::shared_ptr<const MirrunGameConfig> config, std::optional<LevelModel> levelModel,
               IGameView* view, OrderAssetType orderType, ResourcesService* resourcesService,
               std::string_view storedRound = {});
    ~MirrunGame() override;

    // The level model a round of (levelNumber, orderType) plays: none for Infinity (without
    // reading the level file), otherwise the catalogue's lookup (none, logged, when the level
    // cannot be had; the round is then built without tasks).
    static std::optional<LevelModel> LevelModelFor(const MirrunGameConfig& config, int32_t levelNumber,
                                                   OrderAssetType orderType);

    engine::Event<Figure&> OnFigureTouch;           // the user pressed a figure
    engine::Event<Figure&> OnFigureToPocket;        // a dropped figure did not fit and goes back
    engine::Event<Figure&> OnFigureConnectToBoard;  // a dropped figure was placed
    // The bulb hint found a drop: the figure and the board cells it would take (show them).
    engine::Event<const Figure&, const std::vector<BoardCell*>&> OnHintShowDrop;
    // The bulb hint found no pocket figure that fits anywhere.
    engine::Event<> OnHintNoDrop;

    Board& GetBoard() { return *_board; }
    Pocket& GetPocket() { return *_pocket; }
    // Null outside level rounds with a level model.
    const std::vector<std::shared_ptr<Task>>* Tasks() const { return _tasks ? &*_tasks : nullptr; }
    // Null outside the endless round.
    Scores* GetScores() const { return _scores.get(); }
    const MirrunGameConfig& Config() const { return *_config; }
    OrderAssetType GetOrderType() const { return _orderType; }
    int32_t NextFigureId() const { return _nextFigureId; }
    // The index in the configuration's figures of the grid a pocket figure was made from (-1 for
    // a figure this round did not make).
    int32_t GridOf(const Figure& figure) const;
    // True when the round was built from a stored round.
    bool IsRestored() const { return _restored; }

    // Keeps this round's state in the progress entry of `levelNumber` (see above); marks the level
    // Started at once. Nothing without a service.
    void MakeSavable(int32_t levelNumber, LevelsProgressService* levelsProgressService);

    void Destroy() override;
    void RewardCompleteOnLose() override;
    void SimulateEndGame() override;

protected:
    void InitHints() override;
    // A used hint's count is part of the stored round: written at once.
    void HintUsed(Hint& hint) override;

private:
    void OnCompleteLines(const std::vector<const BoardLine*>& lines);
    void OnTouchBeganFigure(Figure& figure);
    void OnTouchMovedFigure(Figure& figure);
    void OnTouchEndedFigure(Figure& figure);

    void CheckAddedFiguresToPocket();
    void AddedFiguresToPocket(int32_t count);
    void CollectTarget(Target& target);
    void CheckEndGame();
    // EndGame, after a win has cleared the stored round.
    void EndRound(GameStateType state, GameEndReasonType reason);
    void Unsubscribe(Figure& figure);
    void Subscribe(Figure& figure);
    // False when no figure of a stored (non-empty) pocket fits its stored board.
    bool IsPlayable(const RoundSave& save) const;
    // Puts the stored board cells and task counts in place (before the views attach).
    void RestoreBoard(const RoundSave& save);
    // Puts the stored pocket in place (after the views attached).
    void RestorePocket(const RoundSave& save);
    // A savable round's state goes to its level's entry now (nothing unless it is being played).
    void SaveRound();

    std::shared_ptr<const MirrunGameConfig> _config;
    std::unique_ptr<Board> _board;
    std::unique_ptr<Pocket> _pocket;
    std::optional<std::vector<std::shared_ptr<Task>>> _tasks;
    std::unique_ptr<Scores> _scores;
    int32_t _nextFigureId = 0;
    ResourcesService* _resourcesService = nullptr;
    OrderAssetType _orderType = OrderAssetType::Levels;

    engine::Connection _completeLinesConnection;
    // One trial figure per figure grid, built once, for the refill's fit test.
    std::vector<std::shared_ptr<Figure>> _trialFigures;
    std::vector<size_t> _candidates;                        // reused by every refill
    std::vector<std::pair<int32_t, int32_t>> _figureGrids;  // (figure id, grid) of pocket figures
    bool _restored = false;
};

}  // namespace tavik::mirrun
