#pragma once
// A level generator along a curve of difficulty: levels whose rounds take a number of drops that
// rises smoothly with the level, in a rhythm of harder levels followed by a quieter one, and whose
// one-figure win rate falls smoothly. It measures every candidate level as it goes (LevelMeasure:
// rounds of the strong and the one-figure greedy player) and keeps a level only when it lands on
// the curve; it also writes a daily order of levels of moderate length.
//
// The aim of level position i of n (t = i / (n - 1)):
//   drops     (10 + 40 t) x the rhythm, the strong player's median drops to a win
//   rhythm    in each run of five levels (i mod 5): a quiet 0.85 of the drops after the hardest of
//             the run before, then 0.95, 1.03, 1.10 and 1.20 (from the sixth level on)
//   one-fig   0.99 - 0.39 t^2, the one-figure win rate (5 points more on the quiet level)
// A level is on the curve when its median drops lie within DropsTolerance of the aim (and a
// drop and a half: short levels move by whole targets), its one-figure win rate at most
// OneFigureTolerance below the aim and OneFigureAbove above it (or 100 % while the aim is 95 % or
// more), the strong player wins at least MinStrongWins of its rounds, and its drops are at most
// MaxStepUp times those of the level before (1.18, so that a measurement of other rounds stays
// within 1.3; short levels may step up by two and a half drops within 1.3 times).
//
// What a level is made of, brought in gradually: 1 kind of target at first, up to 4 later; the
// board outlines of HexGrids::BoardOutlines one after another (the standard hexagon first, the
// smallest last), chosen by how hard a board of that outline is for the one-figure player (an
// estimate per outline that every measurement corrects); pre-filled cells from level 25 on, more
// of them later. A level that misses the aim is changed (more or fewer targets, an easier or
// harder board, fewer or more pre-filled cells) and measured again, up to MaxAttempts times; the
// closest of its attempts is kept if none lands, and reported so.
//
// Every random choice draws from engine::Random::Shared(); measurements use their own seeds
// (MeasureOptions), so a seed gives the same file on one thread or many.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/BaseLevelsGenerator.h"
#include "mirrun/round/LevelMeasure.h"
#include "mirrun/round/LevelModel.h"
#include "mirrun/round/MirrunGameConfig.h"

namespace tavik::mirrun {

class CurveLevelsGenerator : public BaseLevelsGenerator {
public:
    static constexpr std::string_view LevelsFilename = "Mirrun_Levels.json";
    static constexpr std::string_view OrderFilename = "Mirrun_Order.json";
    static constexpr std::string_view DailyOrderFilename = "Mirrun_Order_Daily.json";

    static constexpr double DropsTolerance = 0.08;
    static constexpr double OneFigureTolerance = 0.05;  // below the aim
    static constexpr double OneFigureAbove = 0.03;      // above it
    static constexpr double MinStrongWins = 0.97;
    static constexpr double MaxStepUp = 1.18;
    static constexpr int MaxAttempts = 20;
    // Levels whose strong median drops lie in this range make the daily order.
    static constexpr double DailyMinDrops = 16.0;
    static constexpr double DailyMaxDrops = 32.0;

    struct Aim {
        double drops = 0.0;
        double oneFigure = 0.0;
    };

    // One generated level with what it measured.
    struct Made {
        LevelModel level;
        LevelFigures figures;
        std::string outline;  // the outline of its board
        int prefilled = 0;
        int attempts = 0;
        bool onCurve = false;
    };

    // `config` gives the figure shapes, the pocket and the board of levels without their own;
    // `measure` the rounds per player and how they are spread over threads; `maxAttempts` the
    // tries per level (at least 1).
    CurveLevelsGenerator(std::shared_ptr<const MirrunGameConfig> config, MeasureOptions measure,
                         int maxAttempts = MaxAttempts);

    static Aim AimOf(int32_t index, int32_t count);

    // Generates `count` levels (clamped to [0, MaxLevelsGenerate]). `progress` (may be empty) hears
    // of every level made, with its position.
    std::vector<Made> GenerateLevels(int32_t count,
                                     const std::function<void(int32_t, const Made&)>& progress = {});
    // The daily order: `length` entries, the positions of the moderate levels in a shuffled
    // cycle (every moderate level once before any again); the identity when there is none.
    static std::vector<int32_t> DailyOrder(const std::vector<Made>& levels, int32_t length);

    // Generates and saves the level file, the level order and the daily order. True when all
    // three were written.
    bool GenerateAndSave(int32_t count, const std::function<void(int32_t, const Made&)>& progress = {});
    void Generate(int32_t count) override { GenerateAndSave(count); }
    std::string_view ClassName() const override { return "CurveLevelsGenerator"; }

private:
    struct Plan;
    Made MakeLevel(int32_t index, int32_t count, const Made* previous);
    LevelModel Build(const Plan& plan) const;
    Plan Choose(int32_t index, const Aim& aim, int targets, int lastOutline) const;

    std::shared_ptr<const MirrunGameConfig> _config;
    MeasureOptions _measure;
    int _maxAttempts = MaxAttempts;
    // How hard each outline is for the one-figure player: one-figure losses per drop, corrected
    // by every measurement on it.
    std::vector<double> _hardness;
    std::vector<int> _lastUsed;  // the position of the last level on each outline, or -1000
};

}  // namespace tavik::mirrun
