#pragma once
// Measuring levels headless: many rounds of a level played by the RoundSimulator, once with the
// strong greedy player and once with the one-figure greedy player, giving for each the share of
// rounds won and the median number of drops of the won rounds. No view, no engine object: only
// the rules, so a level is measured over hundreds of rounds in a second or two.
//
// Round r of a measurement draws from engine::Random(firstSeed + r), for both players, so the
// figures are comparable and a measurement is repeatable on every platform. A round still going
// after maxDrops drops counts as not won.
//
// Threads: the functions run work through `parallelFor` when it is given (the caller decides how
// many threads; every work item uses objects of its own), on the calling thread otherwise.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "mirrun/round/LevelModel.h"
#include "mirrun/round/MirrunGameConfig.h"
#include "mirrun/rules/RoundSimulator.h"

namespace tavik::mirrun {

// The rounds of one player on one level.
struct SkillFigures {
    int rounds = 0;
    int wins = 0;
    double medianDrops = 0.0;  // of the won rounds; 0 when none was won
    double medianLines = 0.0;  // lines cleared in the won rounds, likewise

    double WinRate() const { return rounds > 0 ? static_cast<double>(wins) / rounds : 0.0; }
};

struct LevelFigures {
    SkillFigures strong;
    SkillFigures oneFigure;
};

struct MeasureOptions {
    int rounds = 100;
    uint64_t firstSeed = 1;
    int maxDrops = 2000;
    // Calls work(i) once for every i in [0, count), in any order and on any threads, and returns
    // when all calls have returned. Empty: one after the other on the calling thread.
    std::function<void(size_t count, const std::function<void(size_t)>& work)> parallelFor;
};

class LevelMeasure {
public:
    // The board the level's rounds are played on: its own, else the configuration's.
    static const HexBoardConfig& BoardOf(const MirrunGameConfig& config, const LevelModel& level);
    // The level's tasks as the simulator takes them.
    static SimRound RoundOf(const LevelModel& level, int maxDrops);

    // One level, both players.
    static LevelFigures Measure(const MirrunGameConfig& config, const LevelModel& level,
                                const MeasureOptions& options);
    // Many levels at once (all their rounds go through one parallelFor), in the order given.
    static std::vector<LevelFigures> MeasureAll(const MirrunGameConfig& config,
                                                std::span<const LevelModel> levels,
                                                const MeasureOptions& options);

    // The median of the values (the mean of the middle two for an even count); 0 for none.
    static double Median(std::vector<int> values);
};

}  // namespace tavik::mirrun
