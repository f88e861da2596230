/*
 * Converts between dates and day numbers in whole-number arithmetic, and reads the current moment
 * from a clock that can be replaced. Both conversions let the year begin on 1 March, which puts
 * the leap day at its end, and work in eras of 400 years or 146097 days. The time zone enters only
 * in LocalDate; DayNumber then works on the date fields alone.
 */
#include "util/CalendarDays.h"

namespace tavik {

long long DaysFromCivil(long long year, int month, int day) {
    year -= month <= 2;
    // Integer division cuts towards zero, so negative years are shifted first to round down: year
    // -1 gives era -1 and yearOfEra 399.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    // March is month 0 here, and the fraction yields the days before a month: 1 May gives (153 * 2
    // + 2) / 5 = 61, which is March's 31 plus April's 30.
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

std::tm CivilFromDays(long long days) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    // Takes the leap days out before dividing by 365; the last day of an era, 146096, becomes
    // 145999 and so still falls in year 399.
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    std::tm out{};
    out.tm_year = int(yearOfEra + era * 400 + (month <= 2) - 1900);
    out.tm_mon = month - 1;
    out.tm_mday = day;
    return out;
}

long long DayNumber(const std::tm& date) {
    return DaysFromCivil(date.tm_year + 1900LL, date.tm_mon + 1, date.tm_mday);
}

std::tm LocalDate(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

long long LocalDayNumber(std::chrono::system_clock::time_point when) { return DayNumber(LocalDate(when)); }

namespace {
CalendarClock::Clock& ClockSlot() {
    // Built on first use, so SetClock also works while other static objects are being initialised.
    static CalendarClock::Clock clock;
    return clock;
}
}  // namespace

std::chrono::system_clock::time_point CalendarClock::Now() {
    const Clock& clock = ClockSlot();
    return clock ? clock() : std::chrono::system_clock::now();
}

void CalendarClock::SetClock(Clock clock) { ClockSlot() = std::move(clock); }

}  // namespace tavik
