#pragma once
// Calendar days on the local wall clock: dates counted as dates, never as elapsed seconds
// divided by 86,400 (days of 23 and 25 hours exist wherever clocks change for summer).
//
// A day number counts days from 1 January 1970 in the proleptic Gregorian calendar; it is plain
// calendar arithmetic, free of time zones. LocalDayNumber reads the date the local clock shows
// at a moment.
#include <chrono>
#include <ctime>
#include <functional>

namespace tavik {

long long DaysFromCivil(long long year, int month, int day);
// The date of a day number (tm_year, tm_mon and tm_mday set; the time of day 0).
std::tm CivilFromDays(long long days);
// The day number of a date (tm_year, tm_mon, tm_mday).
long long DayNumber(const std::tm& date);
// The date and time the local clock shows at `when`.
std::tm LocalDate(std::chrono::system_clock::time_point when);
long long LocalDayNumber(std::chrono::system_clock::time_point when);

// The clock the game's calendar days are read from (the statistics' daily streak), which tests
// may replace.
class CalendarClock {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static std::chrono::system_clock::time_point Now();
    static long long Today() { return LocalDayNumber(Now()); }
    static void SetClock(Clock clock);  // empty: the system clock
};

}  // namespace tavik
