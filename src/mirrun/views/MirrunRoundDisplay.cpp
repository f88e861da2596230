/*
 * Links one round's events to its views, sounds and effects. Init hands the model objects to the
 * board, pocket, task and score views while the round is being constructed; Attach then subscribes
 * to the finished round, and Detach undoes this. A picked-up figure's view goes from the pocket to
 * the board and a returned one goes back, while completed lines produce a sound, rising points and
 * a burst. The round is held weakly, so handlers that need it later lock it first, and views are
 * checked before use because they may be absent.
 */
#include "mirrun/views/MirrunRoundDisplay.h"

#include <algorithm>

#include "core/persistence/PlayerLooks.h"
#include "core/scenes/SceneData.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "menus/MenusService.h"
#include "mirrun/round/MirrunGame.h"
#include "mirrun/rules/Board.h"
#include "mirrun/views/BoardView.h"
#include "mirrun/views/ClearBurst.h"
#include "mirrun/views/FigureView.h"
#include "mirrun/views/PocketView.h"
#include "mirrun/views/RoundSounds.h"
#include "mirrun/views/ScoresView.h"
#include "mirrun/views/TasksView.h"

namespace tavik::mirrun {

void MirrunRoundDisplay::SetViews(BoardView* board, PocketView* pocket, TasksView* tasks,
                                  ScoresView* scores) {
    _boardView = board;
    _pocketView = pocket;
    _tasksView = tasks;
    _scoresView = scores;
}

void MirrunRoundDisplay::SetTapArea(BoardTapArea* tapArea) {
    _tapArea = tapArea;
    if (tapArea) tapArea->OnTap = [this](engine::Vec2 world) { OnBoardTap(world); };
}

void MirrunRoundDisplay::Init(Board& board, Pocket& pocket, const std::vector<std::shared_ptr<Task>>* tasks,
                              Scores* scores) {
    if (!_config) {
        engine::Log::Error("MirrunRoundDisplay.Init: config is null");
        // The views below take the configuration by dereferencing it, so a default-constructed one
        // fills in for a missing one.
        _config = std::make_shared<const MirrunGameConfig>();
    }
    if (BoardView* v = _boardView.Get()) v->Init(board, *_config);
    if (PocketView* v = _pocketView.Get()) v->Init(pocket, _config);
    if (TasksView* v = _tasksView.Get()) v->Init(tasks, *_config);
    if (ScoresView* v = _scoresView.Get()) v->Init(scores);
}

void MirrunRoundDisplay::Attach(const std::shared_ptr<MirrunGame>& game) {
    // Drops the old subscriptions before anything else, so attaching again does not handle an
    // event twice, and a null game just leaves the display detached.
    Detach();
    if (!game) return;
    _game = game;
    _onTouch = game->OnFigureTouch.Connect([this](Figure& f) { OnFigureTouch(f); });
    _onToPocket = game->OnFigureToPocket.Connect([this](Figure& f) { OnFigureToPocket(f); });
    _onConnect = game->OnFigureConnectToBoard.Connect([this](Figure& f) { OnFigureConnectToBoard(f); });
    _onEnd =
        game->OnEndGame.Connect([this](GameStateType, GameEndReasonType) { SetFiguresInteractable(false); });
    _onReborn = game->OnReborn.Connect([this] { SetFiguresInteractable(true); });
    // Subscribed after the round's own listeners, so the endless round's combo already counts
    // this drop.
    _onLines = game->GetBoard().OnCompleteLines.Connect(
        [this](const std::vector<const BoardLine*>& lines) { OnCompleteLines(lines); });
    // A null hint, or one that needs no target, turns listening off, so taps are taken only during
    // a targeted hint.
    _onSelectHint = game->OnSelectHint.Connect([this](Hint* hint) {
        if (BoardTapArea* area = _tapArea.Get()) area->SetListening(hint && hint->NeedsTarget());
    });
    _onHintDrop =
        game->OnHintShowDrop.Connect([this](const Figure& figure, const std::vector<BoardCell*>& cells) {
            // The cells are lit with the sprite of the figure's id, and the colour-blind setting
            // is read at the moment of the event.
            if (BoardView* board = _boardView.Get(); board && _config)
                board->ShowDrop(cells, _config->GetCellSprite(figure.Id(), PlayerLooks::ColorBlind()),
                                BulbSeconds);
        });
    _onHintNoDrop = game->OnHintNoDrop.Connect([] {
        SceneData data;
        data["text"] = std::string("strNoPieceFits");
        menus::MenusService::Show("TextMessageMenu", data);
    });
    // The round may have left play before this subscription, in which case no end event would
    // arrive to disable the figures.
    if (game->GameState != GameStateType::Play) SetFiguresInteractable(false);
}

void MirrunRoundDisplay::OnBoardTap(engine::Vec2 world) {
    auto game = _game.lock();
    BoardView* board = _boardView.Get();
    if (!game || !board) return;
    BoardCell* cell = board->CellAtWorld(world);
    // A tap that hits no cell counts as refused too; the hint is tried only when a cell was found.
    if (!cell || !game->UseCurrentHintAt(cell->Index())) RoundSounds::Play(RoundSounds::Refused);
}

void MirrunRoundDisplay::Detach() {
    _onTouch.Disconnect();
    _onToPocket.Disconnect();
    _onConnect.Disconnect();
    _onEnd.Disconnect();
    _onReborn.Disconnect();
    _onLines.Disconnect();
    _onSelectHint.Disconnect();
    _onHintDrop.Disconnect();
    _onHintNoDrop.Disconnect();
    // The hint handler is disconnected by now, so an area left listening has to be switched off
    // here.
    if (BoardTapArea* area = _tapArea.Get()) area->SetListening(false);
    _game.reset();
}

std::shared_ptr<MirrunGame> MirrunRoundDisplay::CreateRound(std::shared_ptr<const MirrunGameConfig> config,
                                                            std::optional<LevelModel> levelModel,
                                                            OrderAssetType orderType,
                                                            ResourcesService* resources) {
    // Copied before the move below empties the parameter; the game's constructor calls Init, which
    // needs the configuration already set.
    SetConfig(config);
    auto game =
        std::make_shared<MirrunGame>(std::move(config), std::move(levelModel), this, orderType, resources);
    Attach(game);
    return game;
}

void MirrunRoundDisplay::OnFigureTouch(Figure& figure) {
    RoundSounds::Play(RoundSounds::FigurePick);
    // The pocket lets go first, noting the index or slot so that a refused figure can return
    // there, and then the board takes the view.
    if (PocketView* v = _pocketView.Get()) v->RemoveFigure(figure);
    if (BoardView* v = _boardView.Get()) v->AddedFigure(figure);
}

void MirrunRoundDisplay::OnFigureToPocket(Figure& figure) {
    // A figure the keys put back was not dropped: no refusal to hear.
    auto* view = dynamic_cast<FigureView*>(figure.View());
    // TakePutBack also clears its flag, so a later real refusal of the same figure is heard again.
    if (!view || !view->TakePutBack()) RoundSounds::Play(RoundSounds::Refused);
    if (PocketView* v = _pocketView.Get()) v->AddedFigure(figure);
}

void MirrunRoundDisplay::OnFigureConnectToBoard(Figure&) {
    // The placed cells were already moved by the board cell views.
    RoundSounds::Play(RoundSounds::FigurePlace, VibrationType::Light);
}

void MirrunRoundDisplay::OnCompleteLines(const std::vector<const BoardLine*>& lines) {
    auto game = _game.lock();
    const Scores* scores = game ? game->GetScores() : nullptr;
    const int combo = scores ? scores->Combo : 0;
    RoundSounds::Play(RoundSounds::LineClearId(RoundSounds::LineClearLevel(lines.size(), combo)));

    // The points rise from the middle of the cleared cells, and the cells burst into sparks that
    // grow with the combo (or, without a score, with the number of lines).
    BoardView* board = _boardView.Get();
    if (!board) return;
    std::vector<engine::Vec2> points;
    std::vector<engine::Vec2Int> seen;
    for (const BoardLine* line : lines) {
        if (!line) continue;
        for (const BoardCell* cell : line->Cells()) {
            // Crossing lines share cells: two lines of five cells that meet in one give nine
            // points, not ten, so the shared cell neither pulls the centre towards it nor bursts
            // twice.
            if (!cell || std::find(seen.begin(), seen.end(), cell->Index()) != seen.end()) continue;
            seen.push_back(cell->Index());
            points.push_back(board->CellWorldPosition(cell->Index()));
        }
    }
    // Also keeps the average below from dividing by zero.
    if (points.empty()) return;
    engine::Vec2 centre{};
    for (engine::Vec2 p : points) centre += p;
    centre = centre * (1.f / static_cast<float>(points.size()));
    if (ScoresView* v = _scoresView.Get()) v->PlacePointsAt(centre);
    const int strength = scores ? combo : static_cast<int>(lines.size());
    // Over the board's cells, also over the cleared ones flying away (they move to the top of the
    // cell rectangle).
    ClearBurst::Spawn(board->GetTransform(), points, strength);
}

void MirrunRoundDisplay::SetFiguresInteractable(bool interactable) {
    PocketView* pocket = _pocketView.Get();
    if (!pocket) return;
    for (const auto& v : pocket->FigureViews())
        if (FigureView* f = v.Get()) f->SetInteractable(interactable);
    // Figures added later (a refill after a continuation) start interactable.
}

// The round's handlers capture this display, so they have to be disconnected before it goes.
void MirrunRoundDisplay::OnDestroy() { Detach(); }

}  // namespace tavik::mirrun
