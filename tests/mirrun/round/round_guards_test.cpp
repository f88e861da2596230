// Rules of the round at their edges: the target chance, where a collected target counts, when
// the best score is stored, and what the refill's own loss and the continuation do.
#include <gtest/gtest.h>

#include <vector>

#include "RoundTestSupport.h"
#include "core/services/ResourcesService.h"
#include "engine/base/Log.h"
#include "support/RoundEnvironment.h"

namespace roundtest {
namespace {

using tavik::mirrun::Figure;

class RoundGuardsTest : public testing::Test {
protected:
    // A free board cell where the figure fits, or (-1, -1).
    static Vec2Int FitCell(const tavik::mirrun::Board& board, const Figure& figure) {
        for (const auto& bc : board.Cells())
            if (board.IsCanAddFigureForCell(bc->Index(), figure)) return bc->Index();
        return {-1, -1};
    }
    // Fills every free board cell with a lone cell (no line is checked), so no shape fits.
    static void FillBoard(tavik::mirrun::Board& board, std::vector<std::shared_ptr<Figure>>& keep) {
        for (const auto& bc : board.Cells()) {
            if (!bc->IsFree()) continue;
            keep.push_back(Figure::Create(1000 + static_cast<int32_t>(keep.size()), SingleCellShape()));
            bc->SetCell(keep.back()->Cells()[0]);
        }
    }
    // Drops every pocket figure; the board is filled right after the last one is placed, before
    // the refill looks for shapes that fit.
    void DropAllAndBlockTheRefill(MirrunGame& game, RoundBot& player) {
        player.Attach(game);
        const auto figures = game.GetPocket().Figures();
        engine::Connection fill = game.OnFigureConnectToBoard.Connect([&game, this](Figure&) {
            if (game.GetPocket().IsEmpty()) FillBoard(game.GetBoard(), blockers);
        });
        for (const auto& f : figures) {
            const Vec2Int at = FitCell(game.GetBoard(), *f);
            ASSERT_GE(at.x, 0);
            player.Drop(*f, at);
        }
    }

    RoundEnvironment env;
    RoundBot bot;
    RoundEvents events;
    std::vector<std::shared_ptr<Figure>> blockers;
};

// The chance draw is in [0, 100) and a figure carries a target only above 50: a draw of exactly
// 50 gives none, 51 gives one.
TEST_F(RoundGuardsTest, TargetChanceIsStrictlyAboveFifty) {
    auto config = DefaultConfig();
    const int32_t shapes = static_cast<int32_t>(config->Figures().size());
    for (int32_t wanted : {50, 51}) {
        SCOPED_TRACE(wanted);
        uint64_t seed = 1;
        for (;; ++seed) {
            ASSERT_LT(seed, 100000u);
            engine::Random::Shared().Seed(seed);
            engine::Random::Shared().Range(0, shapes);
            if (engine::Random::Shared().Range(0, 100) == wanted) break;
        }
        engine::Random::Shared().Seed(seed);
        MirrunGame game(config, Level({{0, 5}}), &bot, OrderAssetType::Levels, env.resources);
        const Figure& first = *game.GetPocket().Figures()[0];
        bool hasTarget = false;
        for (const auto& c : first.Cells()) hasTarget = hasTarget || c->GetTarget();
        EXPECT_EQ(hasTarget, wanted > 50);
    }
}

// A collected target counts on the first task of its kind only, even when two tasks share it.
TEST_F(RoundGuardsTest, ATargetCountsOnTheFirstMatchingTaskOnly) {
    const Vec2Int board[] = {{0, 0}, {0, 1}};
    auto config = ConfigWith(tavik::HexGrids::MakeGrid(board), {SingleCellShape()}, 1);
    for (uint64_t seed = 1;; ++seed) {
        ASSERT_LT(seed, 500u);
        engine::Random::Shared().Seed(seed);
        RoundBot b;
        MirrunGame game(config, Level({{0, 5}, {0, 5}}), &b, OrderAssetType::Levels, env.resources);
        Figure& f = *game.GetPocket().Figures()[0];
        if (!f.Cells()[0]->GetTarget()) continue;
        b.Attach(game);
        b.Drop(f, {0, 0});  // two one-cell lines cross here: collected twice
        EXPECT_EQ((*game.Tasks())[0]->CountCollect, 2);
        EXPECT_EQ((*game.Tasks())[1]->CountCollect, 0);
        break;
    }
}

// The best score is stored only when beaten, not when equalled; the end check that finds no
// fitting pocket figure decides it.
TEST_F(RoundGuardsTest, BestScoreIsStoredOnlyWhenBeaten) {
    struct Case {
        int32_t best, score;
        bool stored;
    };
    const Case cases[] = {{100, 99, false}, {100, 100, false}, {100, 101, true}, {0, 0, false}};
    const Vec2Int board[] = {{0, 0}, {0, 1}, {0, 2}};
    const Vec2Int column2[] = {{0, 0}, {0, 1}};
    auto config = ConfigWith(tavik::HexGrids::MakeGrid(board), {tavik::HexGrids::MakeGrid(column2)}, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.best) + " vs " + std::to_string(c.score));
        env.resources->SetResource("bestScore", static_cast<double>(c.best), true);
        RoundBot b;
        MirrunGame game(config, std::nullopt, &b, OrderAssetType::Infinity, env.resources);
        b.Attach(game);
        int writes = 0;
        engine::Connection watch = env.resources->Store().OnUserUpdate.Connect(
            [&writes](const std::string& id, double, engine::RectTransform*) {
                writes += id == "bestScore";
            });
        game.GetScores()->CurrentScore = c.score;
        auto blocker = Figure::Create(100, SingleCellShape());
        game.GetBoard().GetCell({0, 1})->SetCell(blocker->Cells()[0]);
        b.DropOffBoard(*game.GetPocket().Figures()[0]);  // the end check: nothing fits
        ASSERT_EQ(game.GameState, GameStateType::Lose);
        EXPECT_EQ(writes, c.stored ? 1 : 0);
        EXPECT_EQ(env.resources->GetResourceValueInt("bestScore", -1), c.stored ? c.score : c.best);
    }
}

// The refill that finds no shape fitting ends the round as lost with reason Unknown only while
// it is in play, and that loss never stores the best score; a continuation from it refills the
// empty pocket.
TEST_F(RoundGuardsTest, TheRefillsOwnLossOnlyInPlayWithoutBestScoreAndTheContinuationRefills) {
    {
        SCOPED_TRACE("won before the refill");
        MirrunGame game(DefaultConfig(), Level({{0, 99}}), &bot, OrderAssetType::Levels, env.resources);
        events.Attach(game);
        game.SimulateEndGame();
        DropAllAndBlockTheRefill(game, bot);
        EXPECT_EQ(game.GameState, GameStateType::Win);
        EXPECT_EQ(events.Count("end"), 1u);
        EXPECT_EQ(events.Count("end Lose"), 0u);
        EXPECT_TRUE(game.GetPocket().IsEmpty());
    }
    SCOPED_TRACE("in play");
    env.resources->SetResource("bestScore", 10.0, true);
    RoundBot b;
    RoundEvents ev;
    MirrunGame game(DefaultConfig(), std::nullopt, &b, OrderAssetType::Infinity, env.resources);
    ev.Attach(game);
    game.GetScores()->CurrentScore = 500;
    DropAllAndBlockTheRefill(game, b);
    EXPECT_EQ(ev.Count("end Lose Unknown"), 1u);
    EXPECT_GE(game.GetScores()->CurrentScore, 500);
    EXPECT_EQ(env.resources->GetResourceValueInt("bestScore", 0), 10)
        << "an Unknown loss keeps the best score";
    ASSERT_TRUE(game.GetPocket().IsEmpty());
    game.RewardCompleteOnLose();
    EXPECT_EQ(game.GameState, GameStateType::Play);
    EXPECT_EQ(game.GetPocket().Figures().size(), 3u) << "the continuation refills the empty pocket";
    for (const auto& c : game.GetBoard().Cells()) EXPECT_TRUE(c->IsFree());
}

}  // namespace
}  // namespace roundtest
