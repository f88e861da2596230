// The daily streak counts calendar days, and calendar days are dates, not 24-hour spans.
#include "core/persistence/Statistics.h"

#include <gtest/gtest.h>

#include <ctime>

#include "util/CalendarDays.h"

namespace {

using tavik::Statistics;
using Streak = Statistics::Streak;

TEST(Statistics, TheDailyStreakGrowsOnConsecutiveDaysAndStartsAgainAfterAGap) {
    struct Step {
        int64_t day;
        Streak after;
    };
    // Day numbers: 100 is a Monday, say.
    const Step steps[] = {
        {100, {1, 1, 100}},  // the first daily win
        {100, {1, 1, 100}},  // a second win the same day counts once
        {101, {2, 2, 101}}, {102, {3, 3, 102}},
        {104, {1, 3, 104}},                      // a day without a win breaks it; the best stays
        {105, {2, 3, 105}}, {103, {1, 3, 103}},  // the clock set back: not the day after the last win
    };
    Streak s;
    for (const Step& step : steps) {
        s = Statistics::AfterDailyWin(s, step.day);
        EXPECT_EQ(s, step.after) << "day " << step.day;
    }
    const Streak three{3, 5, 200};
    EXPECT_EQ(Statistics::CurrentOn(three, 200), 3);
    EXPECT_EQ(Statistics::CurrentOn(three, 201), 3) << "today may still be won";
    EXPECT_EQ(Statistics::CurrentOn(three, 202), 0) << "a whole day missed";
    EXPECT_EQ(Statistics::CurrentOn(Streak{}, 0), 0);
}

TEST(Statistics, CalendarDaysAreDatesWhateverTheClockChangesDo) {
    // Day numbers of dates, and the dates back, across month, leap-year and century borders.
    struct Case {
        int year, month, day;
        long long number;
    } cases[] = {{1970, 1, 1, 0},      {1970, 1, 2, 1},       {2000, 2, 29, 11016}, {2000, 3, 1, 11017},
                 {2024, 3, 31, 19813}, {2024, 10, 27, 20023}, {1969, 12, 31, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(tavik::DaysFromCivil(c.year, c.month, c.day), c.number)
            << c.year << "-" << c.month << "-" << c.day;
        const std::tm back = tavik::CivilFromDays(c.number);
        EXPECT_EQ(back.tm_year + 1900, c.year);
        EXPECT_EQ(back.tm_mon + 1, c.month);
        EXPECT_EQ(back.tm_mday, c.day);
    }
    // 31 March 2024 had 23 hours in much of Europe and 27 October 2024 25; each is one day after
    // the day before it.
    EXPECT_EQ(tavik::DaysFromCivil(2024, 4, 1) - tavik::DaysFromCivil(2024, 3, 31), 1);
    EXPECT_EQ(tavik::DaysFromCivil(2024, 10, 28) - tavik::DaysFromCivil(2024, 10, 27), 1);
}

}  // namespace
