#pragma once
// MirrunGameView: the game view of the hexagonal puzzle. It builds the MirrunGame round from the
// round parameters, the game configuration (a MirrunGameConfig) and the level catalogue.
//
// InitWithLevelNumber(params): fills its injected fields (ResourcesService), asks the catalogue
// for the level model of params.LevelNumber in the order of params.OrderType (none for an order
// the configuration lacks, e.g. the endless round), and constructs the round with this view as its
// IGameView. The round calls Init with its board, pocket, tasks and score keeper before its first
// refill; the view hands them to its display (MirrunRoundDisplay, the board, pocket, task and
// score views), then the display is attached to the round for the figure hand-overs.
// Without a display (tests, tools) the round runs with no views.
//
// A round of the Levels order is savable (MirrunGame::MakeSavable) when there is a level progress
// service, and starts from its level's stored round when the entry is marked Started (a stored
// round that does not fit is dropped by the round, which starts fresh).
//
// A configuration that is not a MirrunGameConfig is logged and replaced by the built-in one.
//
// Each round it builds is counted into the player's statistics (RoundStatistics), its time of
// play ticked every frame; the count is written when the round ends and when the view goes.
#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "game/GameView.h"
#include "mirrun/round/IGameView.h"
#include "mirrun/round/RoundStatistics.h"

namespace tavik {
class LevelsProgressService;
class ResourcesService;
}  // namespace tavik

namespace tavik::mirrun {

class MirrunGame;
class MirrunRoundDisplay;

class MirrunGameView final : public GameView, public IGameView {
public:
    // Scene setup: the display side (optional).
    void SetDisplay(MirrunRoundDisplay* display);
    MirrunRoundDisplay* GetDisplay() const { return _display.Get(); }

    // The round, or null before it was built.
    MirrunGame* GetMirrunGame() const;

    void Init(Board& board, Pocket& pocket, const std::vector<std::shared_ptr<Task>>* tasks,
              Scores* scores) override;
    // The endless round's score keeper as the score and the best score at the round's start.
    std::optional<RoundScore> GetRoundScore() const override;

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void InitWithLevelNumber(const GameParams& params) override;
    void Update() override;
    void OnDestroy() override;

private:
    ResourcesService* _resourcesService = nullptr;
    LevelsProgressService* _levelsProgressService = nullptr;  // keeps level rounds (none: not kept)
    engine::Ref<MirrunRoundDisplay> _display;
    std::unique_ptr<RoundStatistics> _statistics;
};

}  // namespace tavik::mirrun
