#pragma once
// A bot that plays a MirrunGame the way a player does: through the figures' touch events
// (began, moved, ended) with a stand-in figure view that puts the figure's cells over chosen
// board cells. It is also the round's IGameView, so it attaches a view to every figure the
// pocket receives, from the first refill on.
//
//   roundtest::RoundBot bot;
//   tavik::mirrun::MirrunGame game(config, level, &bot, OrderAssetType::Levels, resources);
//   bot.Attach(game);
//   bot.PlayUntilEnd(1000);
//
// Placement choice: among every pocket figure and every board cell where the figure fits, the
// drop that completes the most lines; ties go to the first in pocket order and board order.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "mirrun/round/IGameView.h"
#include "mirrun/round/MirrunGame.h"
#include "mirrun/rules/ViewInterfaces.h"

namespace roundtest {

inline constexpr engine::Vec2 kBotCellSize{100.f, 86.f};

// Figure view stand-in: reports cell centres set by the bot, counts Destroy calls.
class BotFigureView : public tavik::mirrun::IFigureView {
public:
    explicit BotFigureView(const tavik::mirrun::Figure& figure) : _figure(&figure) {}

    // Moves the drawn figure so that its first cell's centre lies over board cell `start`.
    void PlaceFirstCellOver(engine::Vec2Int start);
    // Moves it far away from the board.
    void PlaceOffBoard();

    engine::Vec2 GetCellSize() const override { return kBotCellSize; }
    std::vector<engine::Vec2> GetCellsPositions() const override { return _positions; }
    void Destroy() override { ++destroyed; }

    int destroyed = 0;

private:
    const tavik::mirrun::Figure* _figure;
    std::vector<engine::Vec2> _positions;
};

struct BotMove {
    tavik::mirrun::Figure* figure = nullptr;
    engine::Vec2Int start{0, 0};
    int lines = 0;  // lines the drop completes
};

class RoundBot : public tavik::mirrun::IGameView {
public:
    RoundBot() = default;
    ~RoundBot() override;
    RoundBot(const RoundBot&) = delete;
    RoundBot& operator=(const RoundBot&) = delete;

    // IGameView: remembers the model and attaches a view to every figure added to the pocket.
    void Init(tavik::mirrun::Board& board, tavik::mirrun::Pocket& pocket,
              const std::vector<std::shared_ptr<tavik::mirrun::Task>>* tasks,
              tavik::mirrun::Scores* scores) override;
    // The round whose figures the bot touches (after construction of the round).
    void Attach(tavik::mirrun::MirrunGame& game) { _game = &game; }

    // The best move now, or none when no pocket figure fits anywhere.
    std::optional<BotMove> ChooseMove() const;
    // One drop of the best move through touch events; false (nothing done) without a move or
    // when the round is not in play.
    bool Step();
    // Steps until the round is no longer in play, no move exists or `maxDrops` drops were made.
    // Gives the number of drops made.
    int PlayUntilEnd(int maxDrops);

    // Drags `figure` with its first cell over `start` and releases it (began, moved, ended).
    void Drop(tavik::mirrun::Figure& figure, engine::Vec2Int start);
    // Drags it off the board and releases it (a refused drop).
    void DropOffBoard(tavik::mirrun::Figure& figure);

    // The stand-in view of a figure (by id), or null.
    BotFigureView* ViewOf(const tavik::mirrun::Figure& figure) const;

    tavik::mirrun::Board* board = nullptr;
    tavik::mirrun::Pocket* pocket = nullptr;
    const std::vector<std::shared_ptr<tavik::mirrun::Task>>* tasks = nullptr;
    tavik::mirrun::Scores* scores = nullptr;
    int initCalls = 0;
    int figuresSeenAtInit = -1;  // pocket size when Init ran

private:
    int LinesCompletedBy(tavik::mirrun::Figure& figure, engine::Vec2Int start) const;

    tavik::mirrun::MirrunGame* _game = nullptr;
    std::map<int32_t, std::unique_ptr<BotFigureView>> _views;
    engine::Connection _addedConnection;
};

}  // namespace roundtest
