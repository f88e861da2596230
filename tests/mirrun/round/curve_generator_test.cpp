// The generator along the curve: its aim, a short run of it (few levels, few rounds, so it stays
// quick) and the shipped level file it made.
#include <gtest/gtest.h>

#include <set>

#include "RoundTestSupport.h"
#include "core/persistence/SaveHelper.h"
#include "mirrun/round/CurveLevelsGenerator.h"
#include "mirrun/rules/Board.h"
#include "support/RoundEnvironment.h"
#include "support/TestDataFolder.h"

namespace roundtest {
namespace {

using tavik::HexBoardConfig;
using tavik::HexGrids;
using tavik::mirrun::CurveLevelsGenerator;

TEST(CurveGenerator, TheAimRisesSmoothlyWithQuietLevelsAfterHardOnes) {
    constexpr int32_t n = 200;
    const auto first = CurveLevelsGenerator::AimOf(0, n);
    const auto last = CurveLevelsGenerator::AimOf(n - 1, n);
    EXPECT_NEAR(first.drops, 10.0, 0.5);
    EXPECT_NEAR(first.oneFigure, 0.99, 0.005);
    EXPECT_NEAR(last.drops, 60.0, 1.0);  // the last level is the hardest of its run: 1.2 x 50
    EXPECT_NEAR(last.oneFigure, 0.60, 0.005);
    for (int32_t i = 1; i < n; ++i) {
        SCOPED_TRACE(i);
        const auto before = CurveLevelsGenerator::AimOf(i - 1, n);
        const auto aim = CurveLevelsGenerator::AimOf(i, n);
        EXPECT_LE(aim.drops, before.drops * 1.15);  // well inside the allowed step
        if (i >= 10 && i % 5 == 0) {
            EXPECT_LT(aim.drops, before.drops * 0.8);  // a quiet level after the hardest one
            EXPECT_GT(aim.oneFigure, before.oneFigure);
        } else {
            EXPECT_LE(aim.oneFigure, before.oneFigure + 1e-9);
        }
    }
    // The trend over runs of five rises all the way.
    for (int32_t run = 1; run < n / 5; ++run) {
        double a = 0.0, b = 0.0;
        for (int k = 0; k < 5; ++k) {
            a += CurveLevelsGenerator::AimOf((run - 1) * 5 + k, n).drops;
            b += CurveLevelsGenerator::AimOf(run * 5 + k, n).drops;
        }
        EXPECT_GT(b, a) << run;
    }
}

// Every line of a board has at least four cells, none is pre-filled whole, and the board is one
// of the outlines with a plate.
void ExpectShippableBoard(const HexBoardConfig& grid, const std::string& where) {
    SCOPED_TRACE(where);
    const tavik::mirrun::Board board(grid);
    ASSERT_FALSE(board.Cells().empty());
    for (const auto& line : board.Lines()) {
        EXPECT_GE(line.Cells().size(), 4u);
        bool all = true;
        for (const auto* c : line.Cells()) all = all && !c->IsFree();
        EXPECT_FALSE(all) << "a line starts complete";
    }
    const auto cells = grid.GetIndexesForNames({"fill", "test"});
    bool known = false;
    for (const auto& outline : HexGrids::BoardOutlines())
        known = known || outline.grid.GetIndexesForNames({"fill", "test"}) == cells;
    EXPECT_TRUE(known) << "not one of the outlines";
}

TEST(CurveGenerator, AShortRunWritesLevelsOrderAndDailyOrder) {
    RoundEnvironment env;
    tavik::mirrun::MeasureOptions measure;
    measure.rounds = 4;
    // Few rounds and attempts: the run is about what is written, not how well it lands.
    CurveLevelsGenerator generator(DefaultConfig(), measure, 2);
    engine::Random::Shared().Seed(4);
    std::vector<int32_t> seen;
    ASSERT_TRUE(generator.GenerateAndSave(8, [&](int32_t index, const CurveLevelsGenerator::Made& m) {
        seen.push_back(index);
        EXPECT_GE(m.attempts, 1);
        EXPECT_LE(m.attempts, 2);
        EXPECT_EQ(m.figures.strong.rounds, 4);
    }));
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));

    const auto text = tavik::SaveHelper::LoadText(CurveLevelsGenerator::LevelsFilename);
    ASSERT_TRUE(text);
    const auto file = tavik::LevelsJson<LevelModel>::Parse(*text, "generated");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->Levels.size(), 8u);
    EXPECT_TRUE(file->Skipped.empty());
    for (size_t i = 0; i < file->Levels.size(); ++i) {
        const LevelModel& level = file->Levels[i];
        ASSERT_FALSE(level.Targets().empty());
        std::set<int32_t> ids;
        for (const auto& t : level.Targets()) ids.insert(t.Id());
        EXPECT_EQ(ids.size(), level.Targets().size()) << "kinds repeat in level " << i;
        if (level.Board()) ExpectShippableBoard(*level.Board(), "level " + std::to_string(i + 1));
    }
    EXPECT_EQ(file->Levels[0].Targets().size(), 1u);  // one kind at first
    EXPECT_EQ(tavik::SaveHelper::LoadText(CurveLevelsGenerator::OrderFilename), "0,1,2,3,4,5,6,7");
    const auto daily = tavik::SaveHelper::LoadText(CurveLevelsGenerator::DailyOrderFilename);
    ASSERT_TRUE(daily);
    const auto entries = tavik::OrderAssetConfig::ParseOrder(tavik::TextAsset{"daily", *daily});
    EXPECT_EQ(entries.size(), 8u);
    for (int32_t e : entries) {
        EXPECT_GE(e, 0);
        EXPECT_LT(e, 8);
    }

    // The same seed makes the same file.
    RoundEnvironment again;
    CurveLevelsGenerator second(DefaultConfig(), measure, 2);
    engine::Random::Shared().Seed(4);
    ASSERT_TRUE(second.GenerateAndSave(8));
    EXPECT_EQ(tavik::SaveHelper::LoadText(CurveLevelsGenerator::LevelsFilename), text);
}

TEST(CurveGenerator, TheDailyOrderCyclesThroughTheModerateLevels) {
    std::vector<CurveLevelsGenerator::Made> made(6);
    const double drops[] = {9, 20, 40, 25, 31, 60};
    for (size_t i = 0; i < made.size(); ++i) made[i].figures.strong.medianDrops = drops[i];
    engine::Random::Shared().Seed(8);
    const auto order = CurveLevelsGenerator::DailyOrder(made, 10);
    ASSERT_EQ(order.size(), 10u);
    std::multiset<int32_t> counts(order.begin(), order.end());
    for (int32_t e : order) EXPECT_TRUE(e == 1 || e == 3 || e == 4) << e;
    // Every moderate level once in each cycle of three, and never twice in a row.
    for (size_t c = 0; c + 3 <= 9; c += 3) {
        std::set<int32_t> cycle(order.begin() + static_cast<std::ptrdiff_t>(c),
                                order.begin() + static_cast<std::ptrdiff_t>(c + 3));
        EXPECT_EQ(cycle.size(), 3u);
    }
    for (size_t k = 1; k < order.size(); ++k) EXPECT_NE(order[k], order[k - 1]);
    // Without a moderate level every level takes part.
    for (auto& m : made) m.figures.strong.medianDrops = 80;
    EXPECT_EQ(CurveLevelsGenerator::DailyOrder(made, 6).size(), 6u);
    EXPECT_TRUE(CurveLevelsGenerator::DailyOrder({}, 6).empty());
}

// The shipped file: made by the curve generator, every board shippable, the daily order of
// moderate levels only.
TEST(CurveGenerator, TheShippedLevelsHaveShippableBoardsAndAModerateDailyOrder) {
    auto config = tavik::mirrun::MirrunGameConfigJson::Load();
    auto levels = config->GetLevelsModels<LevelModel>();
    ASSERT_TRUE(levels);
    ASSERT_EQ(levels->Levels.size(), 200u);
    std::set<std::string> outlines;
    int prefilledLevels = 0;
    int totalTargetsLast = 0, totalTargetsFirst = 0;
    for (size_t i = 0; i < levels->Levels.size(); ++i) {
        const LevelModel& level = levels->Levels[i];
        int total = 0;
        for (const auto& t : level.Targets()) total += t.Count();
        if (i < 10) totalTargetsFirst += total;
        if (i >= 190) totalTargetsLast += total;
        const HexBoardConfig& board = level.Board() ? *level.Board() : config->GetBoardConfig();
        ExpectShippableBoard(board, "level " + std::to_string(i + 1));
        for (const auto& o : HexGrids::BoardOutlines())
            if (o.grid.GetIndexesForNames({"fill", "test"}) == board.GetIndexesForNames({"fill", "test"}))
                outlines.insert(o.name);
        prefilledLevels += board.GetIndexesForName("test").empty() ? 0 : 1;
    }
    EXPECT_EQ(outlines.size(), HexGrids::BoardOutlines().size());  // every outline is played
    EXPECT_GT(prefilledLevels, 80);
    EXPECT_GT(totalTargetsLast, 3 * totalTargetsFirst);
    // Daily rounds are of moderate length: far fewer targets than the longest levels.
    const auto daily =
        tavik::OrderAssetConfig::ParseOrder(config->GetOrderAsset(OrderAssetType::Daily)->Asset);
    ASSERT_EQ(daily.size(), 200u);
    for (int32_t entry : daily) {
        ASSERT_GE(entry, 0);
        ASSERT_LT(entry, 200);
        int total = 0;
        for (const auto& t : levels->Levels[static_cast<size_t>(entry)].Targets()) total += t.Count();
        EXPECT_LE(total, 16) << "daily entry " << entry;
        EXPECT_GE(total, 4) << "daily entry " << entry;
    }
}

}  // namespace
}  // namespace roundtest
