// The statistics a round counts from its own events (RoundStatistics), as the save file holds them.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "RoundTestSupport.h"
#include "core/persistence/ResourcesStore.h"
#include "core/persistence/Statistics.h"
#include "core/services/ResourcesService.h"
#include "mirrun/round/RoundStatistics.h"
#include "support/RoundBot.h"
#include "support/RoundEnvironment.h"
#include "util/CalendarDays.h"

namespace roundtest {
namespace {

using tavik::Statistics;
using tavik::mirrun::RoundStatistics;

// What the save file holds.
double Stored(std::string_view id) {
    // A fresh store is loaded at each call, so a value still held in memory by env.resources and
    // not yet saved does not show here. The play time test depends on this.
    tavik::ResourcesStore store;
    store.Load();
    return store.GetResourceValue(id, 0);
}

// Counts the round's line clears and the longest run of drops that cleared lines, as a player
// would count them watching.
struct Watch {
    // A drop that clears two lines adds 2 to lines but only 1 to run. Clear, clear, miss, clear
    // leaves run at 1 and best at 2.
    int lines = 0, run = 0, best = 0;
    // The handlers hold this pointer, so the Watch must stay in place while the game can raise
    // events. Attaching does not reset run, so a Watch reused for another round carries its run
    // over.
    void Attach(MirrunGame& game) {
        game.GetBoard().OnCompleteLines.Add([this](const std::vector<const tavik::mirrun::BoardLine*>& l) {
            lines += static_cast<int>(l.size());
            best = std::max(best, ++run);
        });
        game.GetBoard().OnNotCompleteLines.Add([this] { run = 0; });
    }
};

class RoundStatisticsTest : public ::testing::Test {
protected:
    // Drops the fixed date a test has set, so that it does not reach the next test.
    void TearDown() override { tavik::CalendarClock::SetClock({}); }
    // A round of that kind played to its end by the bot, counted.
    tavik::GameStateType Play(OrderAssetType kind, uint64_t seed, Watch& watch) {
        // Seeding comes before the game is built, so everything drawn from the shared generator,
        // from construction on, repeats for the same seed.
        engine::Random::Shared().Seed(seed);
        RoundBot bot;
        std::optional<LevelModel> level;
        if (kind != OrderAssetType::Infinity) level = Level({{0, 3}});
        auto game = std::make_shared<MirrunGame>(DefaultConfig(), level, &bot, kind, env.resources);
        bot.Attach(*game);
        watch.Attach(*game);
        // Made before the first step, so it hears every drop the bot makes.
        RoundStatistics statistics(game, env.resources);
        // The cap of 600 steps, 300 s of counted time, ends a round the bot cannot finish; the
        // state returned then need not be a win.
        for (int i = 0; i < 600 && bot.Step(); ++i) statistics.Tick(0.5f);
        return game->GameState;
    }
    RoundEnvironment env;
};

TEST_F(RoundStatisticsTest, ARoundCountsItsKindItsLinesAndItsLongestRunOfClears) {
    // One Watch per round keeps a run at the end of the first from joining one at the start of the
    // second. Lines are then summed, while the best run is the larger of the two.
    Watch endless, level;
    Play(OrderAssetType::Infinity, 3, endless);
    Play(OrderAssetType::Levels, 4, level);
    EXPECT_EQ(Stored(Statistics::RoundsEndless), 1);
    EXPECT_EQ(Stored(Statistics::RoundsLevel), 1);
    EXPECT_EQ(Stored(Statistics::RoundsDaily), 0);
    ASSERT_GT(endless.lines + level.lines, 0) << "the bot cleared something";
    EXPECT_EQ(Stored(Statistics::LinesCleared), endless.lines + level.lines);
    EXPECT_EQ(Stored(Statistics::BestCombo), std::max(endless.best, level.best));
}

TEST_F(RoundStatisticsTest, AWonLevelCountsAndDailyWinsMakeAStreakOfCalendarDays) {
    Watch w;
    int won = 0;
    // Stops at the first win, so the stored count must be 1 however many seeds lost before it.
    for (uint64_t seed = 1; seed < 20 && won == 0; ++seed)
        won += Play(OrderAssetType::Levels, seed, w) == tavik::GameStateType::Win ? 1 : 0;
    ASSERT_EQ(won, 1);
    EXPECT_EQ(Stored(Statistics::LevelsWon), 1);

    // Daily rounds won at 23:50 one day and 00:10 the next are two days in a row.
    using namespace std::chrono;
    const auto day = [](int y, int m, int d, int hour, int minute) {
        std::tm t{};
        t.tm_year = y - 1900;
        t.tm_mon = m - 1;
        t.tm_mday = d;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_isdst = -1;
        return system_clock::from_time_t(std::mktime(&t));
    };
    // Expected streaks after each win: a second win on 31 March leaves both at 2, and the gap on 1
    // April puts the current one back to 1 while the best stays 2.
    struct Win {
        system_clock::time_point at;
        double current, best;
    } wins[] = {{day(2024, 3, 30, 23, 50), 1, 1},
                {day(2024, 3, 31, 0, 10), 2, 2},
                {day(2024, 3, 31, 18, 0), 2, 2},
                {day(2024, 4, 2, 9, 0), 1, 2}};
    for (const Win& win : wins) {
        tavik::CalendarClock::SetClock([at = win.at] { return at; });
        bool dailyWon = false;
        for (uint64_t seed = 1; seed < 30 && !dailyWon; ++seed) {
            Watch dw;
            dailyWon = Play(OrderAssetType::Daily, seed, dw) == tavik::GameStateType::Win;
        }
        ASSERT_TRUE(dailyWon);
        EXPECT_EQ(Stored(Statistics::StreakCurrent), win.current);
        EXPECT_EQ(Stored(Statistics::StreakBest), win.best);
    }
    EXPECT_EQ(Stored(Statistics::LevelsWon), 1) << "daily wins are not level wins";
}

TEST_F(RoundStatisticsTest, PlayTimeCountsOnlyWhileTheRoundIsPlayedAndIsWrittenInBatches) {
    RoundBot bot;
    auto game = std::make_shared<MirrunGame>(DefaultConfig(), std::nullopt, &bot, OrderAssetType::Infinity,
                                             env.resources);
    bot.Attach(*game);
    {
        // The block destroys the statistics before the last check, so a write made on destruction
        // would be seen too.
        RoundStatistics statistics(game, env.resources);
        for (int i = 0; i < 20; ++i) statistics.Tick(1.f);
        EXPECT_EQ(Stored(Statistics::SecondsPlayed), 0) << "not yet written";
        for (int i = 0; i < 10; ++i) statistics.Tick(1.f);
        EXPECT_EQ(Stored(Statistics::SecondsPlayed), 30) << "written every 30 s of play";
        game->Pause();
        for (int i = 0; i < 10; ++i) statistics.Tick(1.f);
        statistics.Tick(1000.f);  // a paused machine's frame
    }
    EXPECT_EQ(Stored(Statistics::SecondsPlayed), 30) << "a paused round is not play";
}

}  // namespace
}  // namespace roundtest
