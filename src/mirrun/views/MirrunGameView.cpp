/*
 * Turns round parameters into a running MirrunGame and connects it to the display and the
 * statistics. InitWithLevelNumber resolves the configuration, the level model and a stored round,
 * then constructs the game with this view as its IGameView, so Init is called back from inside
 * that constructor and passed on to the display. Afterwards the game is stored and the display
 * attaches to it. Update feeds the play time, and OnDestroy lets the statistics go before the base
 * class cleans up.
 */
#include "mirrun/views/MirrunGameView.h"

#include "core/services/InjectService.h"
#include "core/services/LevelsProgressService.h"
#include "core/services/ResourcesService.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "mirrun/round/LevelModel.h"
#include "mirrun/round/MirrunGame.h"
#include "mirrun/round/MirrunGameConfig.h"
#include "mirrun/round/MirrunGameConfigJson.h"
#include "mirrun/views/MirrunRoundDisplay.h"

namespace tavik::mirrun {

void MirrunGameView::SetDisplay(MirrunRoundDisplay* display) { _display = display; }

// The cast relies on SetGame receiving a MirrunGame, as InitWithLevelNumber does; a null game
// stays null.
MirrunGame* MirrunGameView::GetMirrunGame() const { return static_cast<MirrunGame*>(GetGame()); }

void MirrunGameView::DeclareInjectFields(InjectTable& table) {
    GameView::DeclareInjectFields(table);
    table.Add(&_resourcesService);
    table.Add(&_levelsProgressService);
}

void MirrunGameView::InitWithLevelNumber(const GameParams& params) {
    GameView::InitWithLevelNumber(params);
    InjectService::BindFields(this);

    std::shared_ptr<const MirrunGameConfig> config =
        std::dynamic_pointer_cast<const MirrunGameConfig>(GetGameConfig());
    if (!config) {
        engine::Log::Error(
            "MirrunGameView.InitWithLevelNumber: the game configuration is not a MirrunGameConfig; "
            "the built-in one is used");
        config = MirrunGameConfigJson::MakeDefault();
    }
    std::optional<LevelModel> levelModel =
        config->GetLevelModel<LevelModel>(params.LevelNumber, params.OrderType);

    // A level round picks up where it was left when its level carries a stored round (a play
    // button resets the entry before it starts a level; "Continue" does not).
    const bool savable = params.OrderType == OrderAssetType::Levels && _levelsProgressService;
    // Filled only for a savable round whose entry is marked Started; otherwise it goes to the game
    // empty.
    std::string stored;
    if (savable && _levelsProgressService->IsExistProgress(params.LevelNumber, LevelProgressType::Started))
        stored = _levelsProgressService->GetProgress(params.LevelNumber, nullptr, false).CustomData();

    MirrunRoundDisplay* display = _display.Get();
    // Must precede the construction below: the constructor calls Init, and the display needs its
    // configuration there to set up its views.
    if (display) display->SetConfig(config);
    auto game = std::make_shared<MirrunGame>(config, std::move(levelModel), this, params.OrderType,
                                             _resourcesService, stored);
    if (savable) game->MakeSavable(params.LevelNumber, _levelsProgressService);
    _statistics.reset();  // the last round's count is written first
    _statistics = std::make_unique<RoundStatistics>(game, _resourcesService);
    SetGame(game);
    if (display) display->Attach(game);
}

void MirrunGameView::Init(Board& board, Pocket& pocket, const std::vector<std::shared_ptr<Task>>* tasks,
                          Scores* scores) {
    if (MirrunRoundDisplay* display = _display.Get()) display->Init(board, pocket, tasks, scores);
}

void MirrunGameView::Update() {
    // Unscaled time, so a changed time scale does not distort the counted play time.
    if (_statistics) _statistics->Tick(engine::Time::UnscaledDeltaTime());
}

void MirrunGameView::OnDestroy() {
    _statistics.reset();
    GameView::OnDestroy();
}

std::optional<GameView::RoundScore> MirrunGameView::GetRoundScore() const {
    MirrunGame* game = GetMirrunGame();
    // No game yet, or a game without a score keeper, gives no round score.
    const Scores* scores = game ? game->GetScores() : nullptr;
    if (!scores) return std::nullopt;
    return RoundScore{scores->CurrentScore, scores->MaxScore};
}

}  // namespace tavik::mirrun
