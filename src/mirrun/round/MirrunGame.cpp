/*
 * Runs one round from construction to its end. The constructor builds board, pocket and either
 * score keeper or tasks, restores a stored round if it passes the checks, and fills the pocket.
 * After that, touches on pocket figures drive everything: a drop that is accepted leads to an end
 * check, a refill if the pocket is empty, and a save. Completed lines arrive from the board and
 * feed the tasks that the end check reads. Both CheckEndGame and a refill with no fitting figure
 * can end the round, and both do so through EndRound.
 */
#include "mirrun/round/MirrunGame.h"

#include <algorithm>

#include "core/services/ResourcesService.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "mirrun/round/MirrunHints.h"
#include "mirrun/round/MirrunSavable.h"

namespace tavik::mirrun {

namespace {
// Lets the constructor's initializer list set _config to something that can be dereferenced, so
// the rest of the class uses it without null checks.
std::shared_ptr<const MirrunGameConfig> OrEmpty(std::shared_ptr<const MirrunGameConfig> config) {
    if (config) return config;
    engine::Log::Error("MirrunGame: config is null");
    return std::make_shared<const MirrunGameConfig>();
}
}  // namespace

MirrunGame::MirrunGame(std::shared_ptr<const MirrunGameConfig> config, std::optional<LevelModel> levelModel,
                       IGameView* view, OrderAssetType orderType, ResourcesService* resourcesService,
                       std::string_view storedRound)
    : _config(OrEmpty(std::move(config))), _resourcesService(resourcesService), _orderType(orderType) {
    // A virtual call made during construction runs this class's version, even if a derived class
    // overrides it.
    InitHints();
    _nextFigureId = 0;

    // A level with its own board plays on it; the endless round always on the configuration's.
    const bool ownBoard = orderType != OrderAssetType::Infinity && levelModel && levelModel->Board();
    _board = std::make_unique<Board>(ownBoard ? *levelModel->Board() : _config->GetBoardConfig());
    // Connected before the score keeper is made and before any cell is restored, so target
    // collection keeps its place as first listener.
    _completeLinesConnection = _board->OnCompleteLines.Connect(
        [this](const std::vector<const BoardLine*>& lines) { OnCompleteLines(lines); });
    _pocket = std::make_unique<Pocket>();

    if (orderType == OrderAssetType::Infinity) {
        int32_t best = _resourcesService ? _resourcesService->GetResourceValueInt(BestScoreKey, 0) : 0;
        _scores = std::make_unique<Scores>(*_board, best);
    } else if (levelModel) {
        _tasks.emplace();
        _tasks->reserve(levelModel->_t.size());
        for (const TargetModel& t : levelModel->_t)
            _tasks->push_back(std::make_shared<Task>(t.Id(), t.Count()));
    }

    // These figures serve fit tests alone and never enter the pocket, so sharing id 0 is harmless.
    // Their index equals the grid index in Figures(), which lets a refill use a candidate index
    // directly as a grid.
    _trialFigures.reserve(_config->Figures().size());
    for (const HexBoardConfig& grid : _config->Figures()) _trialFigures.push_back(Figure::Create(0, grid));
    _candidates.reserve(_trialFigures.size());

    std::optional<RoundSave> restore;
    if (!storedRound.empty()) {
        static const std::vector<std::shared_ptr<Task>> kNoTasks;
        RoundSaveRead read = RoundSave::Read(storedRound, *_config, *_board, _tasks ? *_tasks : kNoTasks);
        // A save that reads well can still be refused here. RestoreBoard runs only after both
        // checks, so a dropped save leaves hint uses and _nextFigureId at their fresh values.
        if (read.save && !IsPlayable(*read.save)) read = RoundSaveRead{std::nullopt, "a lost position"};
        if (read.save) {
            restore = std::move(read.save);
            RestoreBoard(*restore);
        } else {
            engine::Log::Warning("MirrunGame: the stored round does not fit (" + read.error +
                                 "); it is dropped and a fresh round starts");
        }
    }

    if (view) view->Init(*_board, *_pocket, Tasks(), _scores.get());

    if (restore) RestorePocket(*restore);
    // Does nothing after a restore that brought figures. It makes the first refill of a fresh
    // round, and also refills a round that was stored with an empty pocket.
    CheckAddedFiguresToPocket();
}

void MirrunGame::HintUsed(Hint&) { SaveRound(); }

namespace {

// Puts the stored cells on `board` (its own starting cells give way to them).
void PlaceCells(Board& board, const RoundSave& save) {
    for (const auto& bc : board.Cells())
        if (!bc->IsFree()) bc->Complete();
    for (const RoundSave::CellState& c : save.cells) {
        auto cell = Cell::Create();
        cell->SetFigureId(c.figureId);
        // A negative target marks a cell without one; 0 is a valid target id.
        if (c.target >= 0) cell->AddedTarget(c.target);
        board.GetCell(c.index)->SetCell(std::move(cell));
    }
}

// f.grid must be an index of config.Figures(), as it is used unchecked. A targetCell that is
// negative or past the figure's cells just gives a figure without a target.
std::shared_ptr<Figure> MakeFigure(const MirrunGameConfig& config, const RoundSave::FigureState& f) {
    std::shared_ptr<Figure> figure = Figure::Create(f.id, config.Figures()[static_cast<size_t>(f.grid)]);
    if (f.targetCell >= 0 && static_cast<size_t>(f.targetCell) < figure->Cells().size())
        figure->Cells()[static_cast<size_t>(f.targetCell)]->AddedTarget(f.target);
    return figure;
}

}  // namespace

bool MirrunGame::IsPlayable(const RoundSave& save) const {
    // A stored pocket none of whose figures fits would end the round before anyone could see it
    // (an empty one is refilled, which ends it only when nothing fits at all, as in any round).
    if (!save.tasks.empty() && _tasks &&
        std::all_of(save.tasks.begin(), save.tasks.end(), [this](const RoundSave::TaskState& t) {
            // Stored tasks are matched to the round's tasks by id. With a CountMax of 7, a stored
            // count of 7 or more is complete, and the save is refused only if all its tasks are.
            // The check for an empty list above is needed because all_of is true for no elements.
            return std::any_of(_tasks->begin(), _tasks->end(), [&t](const auto& task) {
                return task->Id == t.id && t.collected >= task->CountMax;
            });
        }))
        return false;  // a won position: nothing left to play
    if (save.pocket.empty()) return true;
    Board scratch(_config->GetBoardConfig());
    PlaceCells(scratch, save);
    return std::any_of(save.pocket.begin(), save.pocket.end(), [&](const RoundSave::FigureState& f) {
        return scratch.IsCanAddFigure(*MakeFigure(*_config, f));
    });
}

void MirrunGame::RestoreBoard(const RoundSave& save) {
    PlaceCells(*_board, save);
    // Counts are paired by position, so stored tasks must be in the order of the level's targets.
    if (_tasks)
        for (size_t i = 0; i < _tasks->size() && i < save.tasks.size(); ++i)
            (*_tasks)[i]->CountCollect = save.tasks[i].collected;
    // Numbering continues from the stored value. Slots and grids are looked up by figure id, so a
    // new figure must not take the id of a restored one.
    _nextFigureId = save.nextFigureId;
    for (const RoundSave::HintState& h : save.hints) SetHintUses(h.className, h.uses);
    _restored = true;
}

void MirrunGame::RestorePocket(const RoundSave& save) {
    for (const RoundSave::FigureState& f : save.pocket) {
        std::shared_ptr<Figure> figure = MakeFigure(*_config, f);
        // The pointer is moved into the pocket below, so the reference is taken first for
        // Subscribe.
        Figure& ref = *figure;
        // Grid and slot are recorded under the id before the figure enters the pocket, so both can
        // be looked up from the moment it is there.
        _figureGrids.emplace_back(f.id, f.grid);
        _pocket->SetSlot(f.id, f.slot);
        _pocket->AddedFigure(std::move(figure));
        Subscribe(ref);
    }
    CheckEndGame();
}

int32_t MirrunGame::GridOf(const Figure& figure) const {
    for (const auto& [id, grid] : _figureGrids)
        if (id == figure.Id()) return grid;
    return -1;
}

void MirrunGame::MakeSavable(int32_t levelNumber, LevelsProgressService* levelsProgressService) {
    if (!levelsProgressService) return;
    _savable = std::make_unique<MirrunSavable>(levelNumber, levelsProgressService, *this);
    SaveRound();
}

// Does nothing until MakeSavable has run and again after Destroy, so callers need not ask whether
// the round is savable.
void MirrunGame::SaveRound() {
    if (_savable) _savable->Save();
}

MirrunGame::~MirrunGame() {
    // Figures may outlive the round (a view holding one); they must not call back into it.
    if (_pocket)
        for (const auto& f : _pocket->Figures()) Unsubscribe(*f);
}

std::optional<LevelModel> MirrunGame::LevelModelFor(const MirrunGameConfig& config, int32_t levelNumber,
                                                    OrderAssetType orderType) {
    if (orderType == OrderAssetType::Infinity) return std::nullopt;
    return config.GetLevelModel<LevelModel>(levelNumber, orderType);
}

// Matches each hint to a configuration entry by class name. If several entries carry the same name
// the last one wins; a hint with no entry is still added, without a configuration.
void MirrunGame::InitHints() {
    _hints = std::make_unique<std::vector<std::shared_ptr<Hint>>>();
    for (std::shared_ptr<Hint> hint : std::initializer_list<std::shared_ptr<Hint>>{
             std::make_shared<HammerHint>(), std::make_shared<BombHint>(), std::make_shared<BulbHint>()}) {
        for (const auto& so : _config->Hints)
            if (so && so->LogicClass == hint->ClassName()) hint->SetConfig(so);
        _hints->push_back(std::move(hint));
    }
}

void MirrunGame::Destroy() {
    Game::Destroy();
    _completeLinesConnection.Disconnect();
    // The cast relies on MakeSavable, which puts a MirrunSavable there. A won round needs no
    // branch, because EndRound has already cleared its entry. The reset comes last, as both
    // branches use the object.
    if (auto* savable = static_cast<MirrunSavable*>(_savable.get())) {
        // Left while played: on disk now. Left after a loss: nothing to come back to.
        if (GameState == GameStateType::Play)
            savable->Flush();
        else if (GameState == GameStateType::Lose)
            savable->Clear();
        _savable.reset();
    }
}

// Figures left in the pocket stay and get an emptied board. The refill matters when the loss came
// from a refill that found nothing to fit, which leaves the pocket empty. Saving last stores the
// board and pocket the player continues with.
void MirrunGame::RewardCompleteOnLose() {
    Game::RewardCompleteOnLose();
    _board->Clear();
    CheckAddedFiguresToPocket();
    SaveRound();
}

// The entry is cleared before EndGame, so code reacting to the end already finds it gone. A loss
// keeps it, since the round may still be continued; Destroy clears it if it is not.
void MirrunGame::EndRound(GameStateType state, GameEndReasonType reason) {
    if (state == GameStateType::Win)
        if (auto* savable = static_cast<MirrunSavable*>(_savable.get())) savable->Clear();
    EndGame(state, reason);
}

void MirrunGame::SimulateEndGame() {
    Game::SimulateEndGame();
    EndRound(GameStateType::Win, GameEndReasonType::Unknown);
}

// Refills only an entirely empty pocket: with three figures dealt, the next three come after the
// third is placed.
void MirrunGame::CheckAddedFiguresToPocket() {
    if (_pocket->IsEmpty()) AddedFiguresToPocket(_config->CountFiguresInPocket());
}

// Draws from the grids that fit the board as it is now. Each is tested alone, so dealt figures all
// fit at first but may block one another once placed. The same grid can be drawn more than once.
void MirrunGame::AddedFiguresToPocket(int32_t count) {
    _candidates.clear();
    for (size_t i = 0; i < _trialFigures.size(); ++i)
        if (_board->IsCanAddFigure(*_trialFigures[i])) _candidates.push_back(i);

    if (_candidates.empty()) {
        // A drop that wins the round and empties the pocket still gets here. The state check keeps
        // that win from being followed by a loss.
        if (GameState == GameStateType::Play) EndRound(GameStateType::Lose, GameEndReasonType::Unknown);
        return;
    }

    engine::Random& random = engine::Random::Shared();
    const bool hasTasks = _tasks && !_tasks->empty();
    // The figures of a refill that are gone from the pocket are forgotten.
    std::erase_if(_figureGrids, [this](const std::pair<int32_t, int32_t>& e) {
        return std::none_of(_pocket->Figures().begin(), _pocket->Figures().end(),
                            [&e](const auto& f) { return f->Id() == e.first; });
    });
    for (int32_t n = 0; n < count; ++n) {
        size_t grid =
            _candidates[static_cast<size_t>(random.Range(0, static_cast<int32_t>(_candidates.size())))];
        bool withTarget = false;
        int32_t targetId = 0;
        // Range leaves out its upper bound, as the index draws here rely on, so 51 to 99 pass: 49
        // values in 100. A figure thus carries a target a little less than half the time, with
        // each task equally likely, finished ones included.
        if (hasTasks && random.Range(0, 100) > 50) {
            withTarget = true;
            targetId =
                (*_tasks)[static_cast<size_t>(random.Range(0, static_cast<int32_t>(_tasks->size())))]->Id;
        }
        std::shared_ptr<Figure> figure =
            Figure::Create(_nextFigureId, _config->Figures()[grid], withTarget, targetId);
        ++_nextFigureId;
        Figure& f = *figure;
        _figureGrids.emplace_back(f.Id(), static_cast<int32_t>(grid));
        // The loop counter doubles as the slot, so a refill of three fills slots 0, 1 and 2.
        _pocket->SetSlot(f.Id(), n);
        _pocket->AddedFigure(std::move(figure));
        Subscribe(f);
    }

    CheckEndGame();
}

// Each handler is registered with this round as owner, which is what lets Unsubscribe remove them
// without keeping handles. A handler added here without the owner would outlive the round.
void MirrunGame::Subscribe(Figure& f) {
    f.OnTouchBegan.Add([this](Figure& fig, engine::Vec2) { OnTouchBeganFigure(fig); }, this);
    f.OnTouchMoved.Add([this](Figure& fig, engine::Vec2) { OnTouchMovedFigure(fig); }, this);
    f.OnTouchEnded.Add([this](Figure& fig) { OnTouchEndedFigure(fig); }, this);
}

void MirrunGame::Unsubscribe(Figure& figure) {
    figure.OnTouchBegan.RemoveOwner(this);
    figure.OnTouchMoved.RemoveOwner(this);
    figure.OnTouchEnded.RemoveOwner(this);
}

void MirrunGame::OnTouchBeganFigure(Figure& figure) { OnFigureTouch.Invoke(figure); }

void MirrunGame::OnTouchMovedFigure(Figure& figure) { _board->CheckFigure(figure); }

void MirrunGame::OnTouchEndedFigure(Figure& figure) {
    // The pocket may hold the last reference; keep the figure alive for the whole handling.
    std::shared_ptr<Figure> keep = figure.shared_from_this();
    _board->ResetCells(true);
    if (_board->TryAddedFigure(figure)) {
        // The order matters. The figure leaves the pocket before the end check, so that it is not
        // tested as one still to be placed. If it was the last, that check can only find a win,
        // and the refill decides about a loss. The save follows the refill, so the stored pocket
        // holds the new figures.
        Unsubscribe(figure);
        _pocket->RemoveFigure(figure);
        CheckEndGame();
        OnFigureConnectToBoard.Invoke(figure);
        CheckAddedFiguresToPocket();
        SaveRound();
    } else {
        // No save is made here, as a refused drop places nothing and leaves the pocket as it was.
        CheckEndGame();
        OnFigureToPocket.Invoke(figure);
    }
}

void MirrunGame::OnCompleteLines(const std::vector<const BoardLine*>& lines) {
    for (const BoardLine* line : lines) {
        if (!line) continue;
        for (const BoardCell* boardCell : line->Cells()) {
            Cell* cell = boardCell->GetCell();
            // Positions without a cell and cells without a target are passed over.
            if (cell && cell->GetTarget()) CollectTarget(*cell->GetTarget());
        }
    }
}

// The first task with the target's id takes it, so a second task with the same id would get
// nothing. Targets no task asks for are ignored, as is everything in a round without tasks.
void MirrunGame::CollectTarget(Target& target) {
    if (!_tasks) return;
    for (const auto& task : *_tasks) {
        if (task->Id == target.Id()) {
            task->CompleteTarget(target);
            return;
        }
    }
}

// Can be called at any time, since it acts only during play. The win is tested before the loss, so
// a drop that completes the last task wins even if no remaining figure fits.
void MirrunGame::CheckEndGame() {
    if (GameState != GameStateType::Play) return;
    if (_tasks) {
        // Starts as true, so a task list with no entries counts as complete and the round is won
        // at the first check.
        bool all = true;
        for (const auto& task : *_tasks) all = all && task->IsComplete();
        if (all) {
            EndRound(GameStateType::Win, GameEndReasonType::Unknown);
            return;
        }
    }
    // An empty pocket is waiting for its refill and is no loss; without this line, placing the
    // last figure would end the round.
    if (_pocket->IsEmpty()) return;
    for (const auto& figure : _pocket->Figures())
        if (_board->IsCanAddFigure(*figure)) return;

    // Written before EndRound, so code reacting to the end reads the new best. A stored 120
    // becomes 150 after a score of 150; an equal score writes nothing.
    if (_scores && _resourcesService) {
        int32_t best = _resourcesService->GetResourceValueInt(BestScoreKey, 0);
        if (best < _scores->CurrentScore)
            _resourcesService->SetResource(BestScoreKey, static_cast<double>(_scores->CurrentScore), true);
    }
    EndRound(GameStateType::Lose, GameEndReasonType::LeftSteps);
}

}  // namespace tavik::mirrun
