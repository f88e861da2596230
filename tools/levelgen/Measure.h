#pragma once
// The measuring mode of mirrun-levelgen: a level file played headless by the strong and the
// one-figure greedy players, one line per level, optionally a Markdown table.
#include <cstdint>
#include <string>
#include <vector>

#include "mirrun/round/LevelMeasure.h"
#include "mirrun/round/LevelModel.h"
#include "mirrun/round/MirrunGameConfig.h"

namespace levelgen {

struct MeasureRequest {
    std::string levelsPath;  // the level file
    std::string orderPath;   // a level order, or "" for the file's own order
    int firstLevel = 1;      // level numbers of the order, from 1
    int lastLevel = 0;       // 0: the last level
    int rounds = 200;
    uint64_t seed = 1;
    int threads = 4;
    std::string tablePath;  // write a Markdown table here when not empty
};

// A short name of a board for tables: its outline's name (HexGrids::BoardOutlines) or its cell
// count, with the number of pre-filled cells ("ring", "hex4 +6").
std::string BoardName(const tavik::mirrun::MirrunGameConfig& config, const tavik::mirrun::LevelModel& level);
// "0:12 1:9": the targets of a level.
std::string TasksText(const tavik::mirrun::LevelModel& level);

// Runs the measurement and prints it; gives the exit code (0, or 1 when a file cannot be read).
int RunMeasure(const MeasureRequest& request);

}  // namespace levelgen
