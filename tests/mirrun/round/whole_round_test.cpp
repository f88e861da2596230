// Whole rounds played by the bot through the figures' touch events.
#include <gtest/gtest.h>

#include "RoundTestSupport.h"
#include "core/persistence/ResourcesStore.h"
#include "core/services/ResourcesService.h"
#include "support/RoundEnvironment.h"

namespace roundtest {
namespace {

// A side-3 hexagon (19 cells) with the standard shapes: rounds end within a few dozen drops.
std::shared_ptr<MirrunGameConfig> SmallBoard() {
    return ConfigWith(tavik::HexGrids::MakeHexagonBoard(3), tavik::HexGrids::StandardFigureShapes());
}

// The stored best score as the file holds it.
int StoredBestScore() {
    tavik::ResourcesStore store;
    store.Load();
    // A fresh store reads the file itself, so a value held just in the round's resources would not
    // show here. The fallback of -1 keeps a missing entry apart from a stored score of 0.
    return store.GetResourceValueInt("bestScore", -1);
}

// Both outcomes of the best-score rule are played: against 0 a positive score is better, against
// 1e9 a round on this small board is expected to stay below. 1e9 still fits an int, so the casts
// below are exact.
TEST(WholeRound, EndlessRoundEndsWithLeftStepsAndStoresOnlyABetterScore) {
    struct Case {
        double storedBefore;
        bool expectUpdate;
    };
    for (Case c : {Case{0.0, true}, Case{1e9, false}}) {
        SCOPED_TRACE(c.storedBefore);
        RoundEnvironment env;
        // The old best has to be in place before the game is built, because the finished round is
        // compared with it through MaxScore.
        env.resources->SetResource("bestScore", c.storedBefore);
        // Play seeds until a round scores something before it is lost (almost always the first).
        for (uint64_t seed = 1;; ++seed) {
            // The seed loop has no end condition of its own; this stops the test with a failure
            // once seeds 1 to 49 are used up.
            ASSERT_LT(seed, 50u);
            // Seeding comes before the bot and the game are built, so whatever they draw from the
            // shared generator repeats from run to run.
            engine::Random::Shared().Seed(seed);
            RoundBot bot;
            MirrunGame game(SmallBoard(), std::nullopt, &bot, OrderAssetType::Infinity, env.resources);
            bot.Attach(game);
            RoundEvents events;
            events.Attach(game);
            int drops = bot.PlayUntilEnd(10000);
            ASSERT_EQ(game.GameState, GameStateType::Lose);
            ASSERT_EQ(events.Count("end"), 1u);
            EXPECT_GT(drops, 1);
            // back() is valid because one "end" line has just been asserted. A loss with the
            // reason Unknown moves on to the next seed.
            if (events.lines.back().find("end Lose Unknown") != std::string::npos)
                continue;  // no shape fitted
            int score = game.GetScores()->CurrentScore;
            if (score == 0) continue;
            EXPECT_EQ(events.Count("end Lose LeftSteps"), 1u);
            EXPECT_EQ(game.GetScores()->MaxScore,
                      static_cast<int>(c.storedBefore));  // unchanged in the round
            // With 0 stored, a round of 37 points expects 37; with 1e9 stored it expects
            // 1000000000.
            int expected = c.expectUpdate ? score : static_cast<int>(c.storedBefore);
            EXPECT_EQ(env.resources->GetResourceValueInt("bestScore", 0), expected);
            EXPECT_EQ(StoredBestScore(), expected);  // saved at once
            break;
        }
    }
}

TEST(WholeRound, LevelRoundIsWonOnceAndStaysWon) {
    RoundEnvironment env;
    for (uint64_t seed : {11u, 12u, 13u}) {
        SCOPED_TRACE(seed);
        engine::Random::Shared().Seed(seed);
        RoundBot bot;
        MirrunGame game(tavik::mirrun::MirrunGameConfigJson::MakeDefault(), Level({{0, 3}, {1, 2}}), &bot,
                        OrderAssetType::Levels, env.resources);
        bot.Attach(game);
        RoundEvents events;
        events.Attach(game);
        int drops = bot.PlayUntilEnd(5000);
        EXPECT_GT(drops, 1);
        // Exactly one end also shows that the round finished by itself and did not just run into
        // the limit of 5000 drops.
        ASSERT_EQ(events.Count("end"), 1u);
        if (game.GameState == GameStateType::Lose) continue;  // the bot can lose; then try another seed
        EXPECT_EQ(events.Count("end Win Unknown"), 1u);
        for (const auto& task : *game.Tasks()) EXPECT_TRUE(task->IsComplete());
        // Further drops (the views would refuse them; the rules must not announce again).
        for (int i = 0; i < 3; ++i) {
            // The listeners of the round are still attached, so a second announcement caused by
            // these drops would raise the "end" count.
            auto move = bot.ChooseMove();
            if (!move) break;
            bot.Drop(*move->figure, move->start);
        }
        EXPECT_EQ(events.Count("end"), 1u);
        EXPECT_EQ(game.GameState, GameStateType::Win);
        return;
    }
    FAIL() << "no seed gave a won round";
}

TEST(WholeRound, ContinuationEmptiesTheBoardAndKeepsScoreAndCombo) {
    RoundEnvironment env;
    engine::Random::Shared().Seed(5);
    RoundBot bot;
    MirrunGame game(SmallBoard(), std::nullopt, &bot, OrderAssetType::Infinity, env.resources);
    bot.Attach(game);
    RoundEvents events;
    events.Attach(game);
    // The recorder is attached once and not cleared, so its counts grow with the loop: after the
    // second pass both "end" and "reborn" must be 2.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        bot.PlayUntilEnd(10000);
        ASSERT_EQ(game.GameState, GameStateType::Lose);
        // Score and combo have to be read before the continuation, since they are the values it
        // must leave alone.
        int score = game.GetScores()->CurrentScore;
        int combo = game.GetScores()->Combo;
        game.RewardCompleteOnLose();
        EXPECT_EQ(game.GameState, GameStateType::Play);
        for (const auto& c : game.GetBoard().Cells()) EXPECT_TRUE(c->IsFree());
        EXPECT_FALSE(game.GetPocket().IsEmpty());
        EXPECT_EQ(game.GetScores()->CurrentScore, score);
        EXPECT_EQ(game.GetScores()->Combo, combo);
        EXPECT_EQ(events.Count("reborn"), static_cast<size_t>(round));
        EXPECT_EQ(events.Count("end"), static_cast<size_t>(round));
    }
}

TEST(WholeRound, ShippedFirstLevelIsPlayableToAWin) {
    RoundEnvironment env;
    auto config = tavik::mirrun::MirrunGameConfigJson::Load();
    std::optional<LevelModel> level = MirrunGame::LevelModelFor(*config, 1, OrderAssetType::Levels);
    ASSERT_TRUE(level);
    int wins = 0;
    // The ten rounds share one config and level. Each of them must end, but a single win is
    // enough, since the bot can lose.
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        engine::Random::Shared().Seed(seed);
        RoundBot bot;
        MirrunGame game(config, level, &bot, OrderAssetType::Levels, env.resources);
        bot.Attach(game);
        bot.PlayUntilEnd(5000);
        EXPECT_NE(game.GameState, GameStateType::Play);
        wins += game.GameState == GameStateType::Win;
    }
    EXPECT_GT(wins, 0);
}

}  // namespace
}  // namespace roundtest
