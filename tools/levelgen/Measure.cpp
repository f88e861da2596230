/*
 * Measures the levels of a level file and reports the figures. RunMeasure loads the game config,
 * parses the level file, settles the order and the range of level numbers, lets
 * LevelMeasure::MeasureAll play the rounds, prints a row per level and, when asked, passes the
 * same data to WritePage for Markdown. The vectors numbers, levels and figures run in parallel:
 * index i is the same level in all three, so they must be filled and cut together.
 */
#include "Measure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Workers.h"
#include "core/persistence/SaveHelper.h"
#include "engine/base/Log.h"
#include "mirrun/round/MirrunGameConfigJson.h"
#include "mirrun/rules/HexGrids.h"

namespace levelgen {

using tavik::mirrun::LevelFigures;
using tavik::mirrun::LevelMeasure;
using tavik::mirrun::LevelModel;
using tavik::mirrun::MirrunGameConfig;

namespace {

// A relative path is resolved against the working directory before LoadText sees it.
std::optional<std::string> ReadText(const std::string& path) {
    return tavik::SaveHelper::LoadText(std::filesystem::absolute(path).string());
}

// Takes a rate from 0 to 1, so 0.875 gives "87.5"; the percent sign stands in the column headings.
std::string Percent(double rate) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", rate * 100.0);
    return text;
}

std::string Number(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The Markdown page of a measurement: how it was made, the curve by twenty levels, every level.
bool WritePage(const MeasureRequest& request, const MirrunGameConfig& config, const std::vector<int>& numbers,
               const std::vector<LevelModel>& levels, const std::vector<LevelFigures>& figures) {
    // A failed open turns the writes below into no-ops and shows up in the stream state returned
    // at the end.
    std::ofstream out(request.tablePath, std::ios::binary | std::ios::trunc);
    out << "# The level curve\n\n"
        << "Written by `mirrun-levelgen --measure " << request.levelsPath;
    if (!request.orderPath.empty()) out << " --order " << request.orderPath;
    out << " --rounds " << request.rounds << " --seed " << request.seed << " --table " << request.tablePath
        << "`: every level played " << request.rounds
        << " times by the strong greedy player (every order and placement of the pocket) and as often by the "
           "one-figure greedy player, with the rules only; round r draws from seed "
        << request.seed
        << " + r. \"Drops\" are the median drops of the won rounds. Tasks are target kind:count; a board is "
           "its outline (see `HexGrids::BoardOutlines`) and the number of pre-filled cells.\n\n"
        << "## By twenty levels\n\n"
        << "| levels | median strong drops | lowest strong wins % | mean one-figure wins % |\n"
        << "|---|---:|---:|---:|\n";
    // Groups count entries of this measurement, not level numbers: levels 5 to 30 give the rows
    // 5-24 and 25-30, the last one short.
    for (size_t from = 0; from < levels.size(); from += 20) {
        const size_t to = std::min(levels.size(), from + 20);
        std::vector<int> drops;
        double lowest = 1.0, oneFigure = 0.0;
        for (size_t i = from; i < to; ++i) {
            // A median can fall halfway between two drop counts. Doubling keeps it whole for the
            // integer median: 12.5 becomes 25, and the row divides by two again.
            drops.push_back(static_cast<int>(std::lround(figures[i].strong.medianDrops * 2.0)));
            lowest = std::min(lowest, figures[i].strong.WinRate());
            oneFigure += figures[i].oneFigure.WinRate();
        }
        out << "| " << numbers[from] << "-" << numbers[to - 1] << " | "
            << Number(LevelMeasure::Median(drops) / 2.0) << " | " << Percent(lowest) << " | "
            << Percent(oneFigure / static_cast<double>(to - from)) << " |\n";
    }
    out << "\n## Every level\n\n"
        << "| level | tasks | board | strong wins % | strong median drops | one-figure wins % | "
           "one-figure median drops |\n|---:|---|---|---:|---:|---:|---:|\n";
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelFigures& f = figures[i];
        out << "| " << numbers[i] << " | " << TasksText(levels[i]) << " | " << BoardName(config, levels[i])
            << " | " << Percent(f.strong.WinRate()) << " | " << Number(f.strong.medianDrops) << " | "
            << Percent(f.oneFigure.WinRate()) << " | " << Number(f.oneFigure.medianDrops) << " |\n";
    }
    return static_cast<bool>(out);
}

}  // namespace

std::string TasksText(const LevelModel& level) {
    std::string text;
    for (const auto& t : level.Targets()) {
        if (!text.empty()) text += ' ';
        text += std::to_string(t.Id()) + ":" + std::to_string(t.Count());
    }
    return text;
}

// Compares cell index lists, not just their sizes, so two shapes with equally many cells stay
// apart. Pre-filled cells count as part of the shape, which lets a board match its outline whether
// or not some cells start filled. Without a match, 37 cells of which 4 are pre-filled give "37
// cells +4".
std::string BoardName(const MirrunGameConfig& config, const LevelModel& level) {
    const tavik::HexBoardConfig& board = LevelMeasure::BoardOf(config, level);
    const std::vector<std::string> both = {std::string(tavik::BoardConfig::FillName),
                                           std::string(tavik::BoardConfig::TestName)};
    const auto cells = board.GetIndexesForNames(both);
    const size_t test = board.GetIndexesForName(tavik::BoardConfig::TestName).size();
    std::string name = std::to_string(cells.size()) + " cells";
    for (const auto& outline : tavik::HexGrids::BoardOutlines())
        if (outline.grid.GetIndexesForNames(both) == cells) name = outline.name;
    if (test > 0) name += " +" + std::to_string(test);
    return name;
}

// The console table comes out before the Markdown file is attempted, so a failed write still
// leaves the figures on stdout although the exit code is 1.
int RunMeasure(const MeasureRequest& request) {
    const std::shared_ptr<MirrunGameConfig> config = tavik::mirrun::MirrunGameConfigJson::Load();
    const std::optional<std::string> text = ReadText(request.levelsPath);
    if (!text) {
        std::fprintf(stderr, "mirrun-levelgen: cannot read %s\n", request.levelsPath.c_str());
        return 1;
    }
    const auto file = tavik::LevelsJson<LevelModel>::Parse(*text, request.levelsPath);
    // A file that does not parse and one with an empty level list end here alike; past this point
    // there is at least one level.
    if (!file || file->Levels.empty()) {
        std::fprintf(stderr, "mirrun-levelgen: %s holds no levels\n", request.levelsPath.c_str());
        return 1;
    }
    // Entries are zero-based indexes into the file's levels, while level numbers are one-based
    // positions in this list.
    std::vector<int32_t> order;
    if (!request.orderPath.empty()) {
        const std::optional<std::string> orderText = ReadText(request.orderPath);
        if (!orderText) {
            std::fprintf(stderr, "mirrun-levelgen: cannot read %s\n", request.orderPath.c_str());
            return 1;
        }
        order = tavik::OrderAssetConfig::ParseOrder(tavik::TextAsset{request.orderPath, *orderText});
    }
    // Also reached when an order file was given but yielded no entries: the file's own order 0, 1,
    // 2 and so on then applies.
    if (order.empty())
        for (size_t i = 0; i < file->Levels.size(); ++i) order.push_back(static_cast<int32_t>(i));

    // A last level beyond the order is cut to its length: 500 with 300 entries gives 300.
    const int last = request.lastLevel > 0 ? std::min<int>(request.lastLevel, static_cast<int>(order.size()))
                                           : static_cast<int>(order.size());
    std::vector<LevelModel> levels;
    std::vector<int> numbers;
    // With the order 4, 0, 2, 1, 3 and levels 3 to 5, this takes file entries 2, 1 and 3 and
    // reports them as 3, 4 and 5. A first level past the end leaves both vectors empty.
    for (int n = std::max(1, request.firstLevel); n <= last; ++n) {
        numbers.push_back(n);
        // A skipped entry plays without tasks; it is measured as a level with none.
        levels.push_back(file->GetLevelModel(static_cast<size_t>(order[static_cast<size_t>(n - 1)]))
                             .value_or(LevelModel{}));
    }
    tavik::mirrun::MeasureOptions options;
    options.rounds = request.rounds;
    options.firstSeed = request.seed;
    // LevelMeasure takes its parallel loop from outside; the thread count is captured by value, so
    // the stored function keeps no reference to the request.
    options.parallelFor = [threads = request.threads](size_t count, const std::function<void(size_t)>& work) {
        ParallelFor(threads, count, work);
    };
    const std::vector<LevelFigures> figures = LevelMeasure::MeasureAll(*config, levels, options);

    // The column widths here and in the row format below must change together.
    std::printf("%5s  %-20s %-14s %8s %7s %8s %7s\n", "level", "tasks", "board", "strong%", "drops",
                "one-fig%", "drops");
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelFigures& f = figures[i];
        std::printf("%5d  %-20s %-14s %8s %7s %8s %7s\n", numbers[i], TasksText(levels[i]).c_str(),
                    BoardName(*config, levels[i]).c_str(), Percent(f.strong.WinRate()).c_str(),
                    Number(f.strong.medianDrops).c_str(), Percent(f.oneFigure.WinRate()).c_str(),
                    Number(f.oneFigure.medianDrops).c_str());
    }
    // Flushed so that the table precedes a possible error line when stdout and stderr share a
    // destination.
    std::fflush(stdout);
    if (!request.tablePath.empty() && !WritePage(request, *config, numbers, levels, figures)) {
        std::fprintf(stderr, "mirrun-levelgen: cannot write %s\n", request.tablePath.c_str());
        return 1;
    }
    return 0;
}

}  // namespace levelgen
