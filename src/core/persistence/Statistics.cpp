/*
 * Advances or reads a daily streak from day numbers alone, leaving the caller's record untouched.
 */
#include "core/persistence/Statistics.h"

#include <algorithm>

namespace tavik {

Statistics::Streak Statistics::AfterDailyWin(Streak s, int64_t today) {
    if (s.lastDay == today && s.current > 0) return s;
    // From lastDay 10 and current 4, day 11 gives 5, day 13 gives 1.
    s.current = s.lastDay == today - 1 && s.current > 0 ? s.current + 1 : 1;
    s.lastDay = today;
    s.best = std::max(s.best, s.current);
    return s;
}

int64_t Statistics::CurrentOn(const Streak& s, int64_t today) {
    return s.lastDay == today || s.lastDay == today - 1 ? s.current : 0;
}

}  // namespace tavik
