// mirrun-levelgen: writes the puzzle's level file "Mirrun_Levels.json" and level order
// "Mirrun_Order.json" into the save folder below the data folder, or measures a level file.
//
//   mirrun-levelgen --count N [--data-dir DIR] [--seed S] [--generator brackets|curve]
//                   [--rounds R] [--threads T]
//   mirrun-levelgen --measure LEVELS.json [--order ORDER.json] [--levels A-B] [--rounds R]
//                   [--seed S] [--threads T] [--table FILE.md]
//
// Generating prints the paths written. "brackets" (the default) is the generator of three
// brackets of target counts; "curve" makes levels along a curve of difficulty, measuring each as
// it goes (R rounds per player, default 100), and writes the daily order "Mirrun_Order_Daily.json"
// too. Measuring plays R rounds (default 200) of every level with the strong and the one-figure
// greedy players and prints one line per level (win rates, median drops to a win); --table writes
// the same as a Markdown table. T threads (default: up to 4).
//
// Bad arguments: one line on stderr, exit code 2. A failed write or an unreadable file: exit code 1.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "Generate.h"
#include "Measure.h"
#include "game/BaseLevelsGenerator.h"

namespace {

constexpr const char* kUsage =
    "usage: mirrun-levelgen --count N [--data-dir DIR] [--seed S] [--generator brackets|curve] "
    "[--rounds R] [--threads T]\n"
    "       mirrun-levelgen --measure LEVELS.json [--order ORDER.json] [--levels A-B] [--rounds R] "
    "[--seed S] [--threads T] [--table FILE.md]";

int BadArguments(const std::string& message) {
    std::fprintf(stderr, "mirrun-levelgen: %s (%s)\n", message.c_str(), kUsage);
    return 2;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end pointer is checked too:
    // "12x" yields 12 but leaves the pointer on the x and gives nullopt. A leading plus sign, a
    // leading space or a number too large for T is refused as well.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

bool IsOption(std::string_view arg) {
    for (std::string_view o : {"--count", "--data-dir", "--seed", "--generator", "--rounds", "--threads",
                               "--measure", "--order", "--levels", "--table"})
        if (arg == o) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    levelgen::GenerateRequest generate;
    levelgen::MeasureRequest measure;
    std::optional<int32_t> count;
    std::optional<int> rounds;
    std::optional<int> threads;
    bool measuring = false;
    bool seedGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::printf("%s\n", kUsage);
            return 0;
        }
        if (!IsOption(arg)) return BadArguments("unknown option '" + std::string(arg) + "'");
        if (i + 1 >= argc) return BadArguments(std::string(arg) + " needs a value");
        std::string_view value = argv[++i];
        if (arg == "--count") {
            count = ParseNumber<int32_t>(value);
            if (!count || *count < 0 || *count > tavik::BaseLevelsGenerator::MaxLevelsGenerate)
                return BadArguments("--count must be a whole number from 0 to " +
                                    std::to_string(tavik::BaseLevelsGenerator::MaxLevelsGenerate));
        } else if (arg == "--data-dir") {
            if (value.empty()) return BadArguments("--data-dir must not be empty");
            generate.dataDir = std::string(value);
        } else if (arg == "--seed") {
            const std::optional<uint64_t> seed = ParseNumber<uint64_t>(value);
            if (!seed) return BadArguments("--seed must be a whole number");
            generate.seed = *seed;
            measure.seed = *seed;
            seedGiven = true;
        } else if (arg == "--generator") {
            if (value == "brackets")
                generate.curve = false;
            else if (value == "curve")
                generate.curve = true;
            else
                return BadArguments("--generator must be brackets or curve");
        } else if (arg == "--rounds") {
            rounds = ParseNumber<int>(value);
            if (!rounds || *rounds < 1 || *rounds > 100'000)
                return BadArguments("--rounds must be a whole number from 1 to 100000");
        } else if (arg == "--threads") {
            threads = ParseNumber<int>(value);
            if (!threads || *threads < 1 || *threads > 64)
                return BadArguments("--threads must be a whole number from 1 to 64");
        } else if (arg == "--measure") {
            if (value.empty()) return BadArguments("--measure needs a level file");
            measuring = true;
            measure.levelsPath = std::string(value);
        } else if (arg == "--order") {
            measure.orderPath = std::string(value);
        } else if (arg == "--levels") {
            const size_t dash = value.find('-');
            const auto first = ParseNumber<int>(value.substr(0, dash));
            const auto last =
                dash == std::string_view::npos ? first : ParseNumber<int>(value.substr(dash + 1));
            if (!first || !last || *first < 1 || *last < *first)
                return BadArguments("--levels must be A-B with 1 <= A <= B, or one level number");
            measure.firstLevel = *first;
            measure.lastLevel = *last;
        } else {
            measure.tablePath = std::string(value);
        }
    }
    const int defaultThreads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    if (measuring) {
        if (count) return BadArguments("--count and --measure do not go together");
        measure.rounds = rounds.value_or(200);
        measure.threads = threads.value_or(defaultThreads);
        return levelgen::RunMeasure(measure);
    }
    if (!count) return BadArguments("--count is required");
    generate.count = *count;
    generate.seedGiven = seedGiven;
    generate.rounds = rounds.value_or(100);
    generate.threads = threads.value_or(defaultThreads);
    return levelgen::RunGenerate(generate);
}
