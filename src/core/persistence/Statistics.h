#pragma once
// The player's statistics: counters kept as resources of the resource store (saved with the
// others, written atomically, so a kill loses at most what was not yet added), counted from the
// rounds' own events (mirrun/round/RoundStatistics.h) and shown on the statistics page.
//
//   statRoundsLevel, statRoundsDaily, statRoundsEndless   rounds started, by kind
//   statLevelsWon                                         level rounds won
//   statLinesCleared                                      lines cleared in every round
//   statBestCombo                                         the most drops in a row that cleared lines
//   statStreakCurrent, statStreakBest, statStreakDay      the daily streak: consecutive calendar
//                                                         days with a daily round won, the best
//                                                         such run, and the day number of the last
//                                                         such win (util/CalendarDays.h)
//   statSecondsPlayed                                     seconds of rounds being played
// The best endless score is the game's own "bestScore".
//
// Days are day numbers of the local wall clock's calendar dates (util/CalendarDays.h, as the prize
// wheel counts them). Main thread only.
#include <cstdint>
#include <string_view>

namespace tavik {

class Statistics {
public:
    static constexpr std::string_view RoundsLevel = "statRoundsLevel";
    static constexpr std::string_view RoundsDaily = "statRoundsDaily";
    static constexpr std::string_view RoundsEndless = "statRoundsEndless";
    static constexpr std::string_view LevelsWon = "statLevelsWon";
    static constexpr std::string_view LinesCleared = "statLinesCleared";
    static constexpr std::string_view BestCombo = "statBestCombo";
    static constexpr std::string_view StreakCurrent = "statStreakCurrent";
    static constexpr std::string_view StreakBest = "statStreakBest";
    static constexpr std::string_view StreakDay = "statStreakDay";
    static constexpr std::string_view SecondsPlayed = "statSecondsPlayed";
    static constexpr std::string_view BestScore = "bestScore";

    struct Streak {
        int64_t current = 0;
        int64_t best = 0;
        int64_t lastDay = 0;  // 0: no daily round won yet
        bool operator==(const Streak&) const = default;
    };
    // The streak after a daily round won on `today`: a second win the same day changes nothing,
    // a win the day after the last one adds a day, any other starts again at 1.
    static Streak AfterDailyWin(Streak streak, int64_t today);
    // The streak as it stands on `today`: broken (0) once a whole calendar day has passed without
    // a daily win.
    static int64_t CurrentOn(const Streak& streak, int64_t today);
};

}  // namespace tavik
