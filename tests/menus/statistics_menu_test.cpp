// The statistics page shows the counters as they stand when it opens; the daily streak as it
// stands today.
#include <gtest/gtest.h>

#include <chrono>

#include "MainMenusFixture.h"
#include "core/persistence/Statistics.h"
#include "engine/ui/Text.h"
#include "util/CalendarDays.h"

namespace {

using tavik::Statistics;

class StatisticsMenuTest : public menustest::MainMenusTest {
protected:
    // The clock is static, so one pinned by a test would otherwise stay in force for the tests
    // that run after it.
    void TearDown() override { tavik::CalendarClock::SetClock({}); }
    // A missing row gives "(none)" instead of a null dereference, so a wrong path shows up as a
    // readable mismatch. A row that exists must carry a Text component.
    std::string Value(const char* row) {
        engine::GameObject* go = At("StatisticsMenu", (std::string("Panel/") + row + "/Value").c_str());
        return go ? go->GetComponent<engine::Text>()->GetText() : "(none)";
    }
};

TEST_F(StatisticsMenuTest, TheCountersAsTheyStandAndTheStreakAsOfToday) {
    // One captured instant serves both the test and the page, so a run that crosses midnight
    // cannot shift the day between them.
    const auto now = std::chrono::system_clock::now();
    tavik::CalendarClock::SetClock([now] { return now; });
    const long long today = tavik::CalendarClock::Today();
    // Set before the page opens, since it shows the values of that moment. The daily rounds are
    // left unset and must read "0".
    resources->SetResource(Statistics::RoundsLevel, 12.0);
    resources->SetResource(Statistics::RoundsEndless, 3.0);
    resources->SetResource(Statistics::LevelsWon, 9.0);
    resources->SetResource(Statistics::BestScore, 4210.0);
    resources->SetResource(Statistics::LinesCleared, 77.0);
    resources->SetResource(Statistics::BestCombo, 5.0);
    resources->SetResource(Statistics::StreakCurrent, 4.0);
    resources->SetResource(Statistics::StreakBest, 6.0);
    resources->SetResource(Statistics::StreakDay, double(today - 1));  // won yesterday
    // 3725 / 60 is 62 with 5 seconds over; the page shows whole minutes.
    resources->SetResource(Statistics::SecondsPlayed, 3725.0);
    BuildMainMenus();
    Tap("MainMenu", "Content/StatisticsButton");
    Run(0.5f);
    ASSERT_EQ(menus->TopMenu(), menus->GetInstance("StatisticsMenu"));
    struct Case {
        const char* row;
        const char* shown;
    } cases[] = {
        {"strStatRoundsLevel", "12"}, {"strStatRoundsDaily", "0"},  {"strStatRoundsEndless", "3"},
        {"strStatLevelsWon", "9"},    {"strStatBestScore", "4210"}, {"strStatLines", "77"},
        {"strStatCombo", "5"},        {"strStatStreak", "4"},       {"strStatBestStreak", "6"},
        {"strStatTime", "62 min"},
    };
    for (const Case& c : cases) EXPECT_EQ(Value(c.row), c.shown) << c.row;

    // Two days later the streak is broken; the page says so when it opens again.
    tavik::CalendarClock::SetClock([now] { return now + std::chrono::hours(48); });
    // Leaving and reopening makes the page read the clock again. The last win is now three days
    // back, so the stored streak of 4 shows as 0 while the best stays 6.
    tavik::menus::MenusService::Show("MainMenu");
    Run(0.4f);
    Open("StatisticsMenu");
    EXPECT_EQ(Value("strStatStreak"), "0");
    EXPECT_EQ(Value("strStatBestStreak"), "6");
}

}  // namespace
