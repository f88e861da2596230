#include "mirrun/round/MirrunGame.h"

#include "core/services/ResourcesService.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "mirrun/round/MirrunHints.h"

namespace tavik::mirrun {

namespace {
std::shared_ptr<const MirrunGameConfig> OrEmpty(std::shared_ptr<const MirrunGameConfig> config) {
    if (config) return config;
    engine::Log::Error("MirrunGame: config is null");
    return std::make_shared<const MirrunGameConfig>();
}
}  // namespace

MirrunGame::MirrunGame(std::shared_ptr<const MirrunGameConfig> config, std::optional<LevelModel> levelModel,
                       IGameView* view, OrderAssetType orderType, ResourcesService* resourcesService)
    : _config(OrEmpty(std::move(config))), _resourcesService(resourcesService), _orderType(orderType) {
    InitHints();
    _nextFigureId = 0;

    // A level with its own board plays on it; the endless round always on the configuration's.
    const bool ownBoard = orderType != OrderAssetType::Infinity && levelModel && levelModel->Board();
    _board = std::make_unique<Board>(ownBoard ? *levelModel->Board() : _config->GetBoardConfig());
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

    _trialFigures.reserve(_config->Figures().size());
    for (const HexBoardConfig& grid : _config->Figures()) _trialFigures.push_back(Figure::Create(0, grid));
    _candidates.reserve(_trialFigures.size());

    if (view) view->Init(*_board, *_pocket, Tasks(), _scores.get());

    CheckAddedFiguresToPocket();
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
}

void MirrunGame::RewardCompleteOnLose() {
    Game::RewardCompleteOnLose();
    _board->Clear();
    CheckAddedFiguresToPocket();
}

void MirrunGame::SimulateEndGame() {
    Game::SimulateEndGame();
    EndGame(GameStateType::Win, GameEndReasonType::Unknown);
}

void MirrunGame::CheckAddedFiguresToPocket() {
    if (_pocket->IsEmpty()) AddedFiguresToPocket(_config->CountFiguresInPocket());
}

void MirrunGame::AddedFiguresToPocket(int32_t count) {
    _candidates.clear();
    for (size_t i = 0; i < _trialFigures.size(); ++i)
        if (_board->IsCanAddFigure(*_trialFigures[i])) _candidates.push_back(i);

    if (_candidates.empty()) {
        if (GameState == GameStateType::Play) EndGame(GameStateType::Lose, GameEndReasonType::Unknown);
        return;
    }

    engine::Random& random = engine::Random::Shared();
    const bool hasTasks = _tasks && !_tasks->empty();
    for (int32_t n = 0; n < count; ++n) {
        size_t grid =
            _candidates[static_cast<size_t>(random.Range(0, static_cast<int32_t>(_candidates.size())))];
        bool withTarget = false;
        int32_t targetId = 0;
        if (hasTasks && random.Range(0, 100) > 50) {
            withTarget = true;
            targetId =
                (*_tasks)[static_cast<size_t>(random.Range(0, static_cast<int32_t>(_tasks->size())))]->Id;
        }
        std::shared_ptr<Figure> figure =
            Figure::Create(_nextFigureId, _config->Figures()[grid], withTarget, targetId);
        ++_nextFigureId;
        Figure& f = *figure;
        _pocket->AddedFigure(std::move(figure));
        f.OnTouchBegan.Add([this](Figure& fig, engine::Vec2) { OnTouchBeganFigure(fig); }, this);
        f.OnTouchMoved.Add([this](Figure& fig, engine::Vec2) { OnTouchMovedFigure(fig); }, this);
        f.OnTouchEnded.Add([this](Figure& fig) { OnTouchEndedFigure(fig); }, this);
    }

    CheckEndGame();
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
        Unsubscribe(figure);
        _pocket->RemoveFigure(figure);
        CheckEndGame();
        OnFigureConnectToBoard.Invoke(figure);
        CheckAddedFiguresToPocket();
    } else {
        CheckEndGame();
        OnFigureToPocket.Invoke(figure);
    }
}

void MirrunGame::OnCompleteLines(const std::vector<const BoardLine*>& lines) {
    for (const BoardLine* line : lines) {
        if (!line) continue;
        for (const BoardCell* boardCell : line->Cells()) {
            Cell* cell = boardCell->GetCell();
            if (cell && cell->GetTarget()) CollectTarget(*cell->GetTarget());
        }
    }
}

void MirrunGame::CollectTarget(Target& target) {
    if (!_tasks) return;
    for (const auto& task : *_tasks) {
        if (task->Id == target.Id()) {
            task->CompleteTarget(target);
            return;
        }
    }
}

void MirrunGame::CheckEndGame() {
    if (GameState != GameStateType::Play) return;
    if (_tasks) {
        bool all = true;
        for (const auto& task : *_tasks) all = all && task->IsComplete();
        if (all) {
            EndGame(GameStateType::Win, GameEndReasonType::Unknown);
            return;
        }
    }
    if (_pocket->IsEmpty()) return;
    for (const auto& figure : _pocket->Figures())
        if (_board->IsCanAddFigure(*figure)) return;

    if (_scores && _resourcesService) {
        int32_t best = _resourcesService->GetResourceValueInt(BestScoreKey, 0);
        if (best < _scores->CurrentScore)
            _resourcesService->SetResource(BestScoreKey, static_cast<double>(_scores->CurrentScore), true);
    }
    EndGame(GameStateType::Lose, GameEndReasonType::LeftSteps);
}

}  // namespace tavik::mirrun
