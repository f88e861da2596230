// mirrun-levelgen: writes the level file "Mirrun_Levels.json" and the level order
// "Mirrun_Order.json" of the puzzle into the save folder below the data folder.
//
//   mirrun-levelgen --count N [--data-dir DIR] [--seed S]
//
// Prints the two paths written. Bad arguments: one line on stderr, exit code 2. A failed write:
// exit code 1.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "core/persistence/SaveHelper.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "mirrun/round/LevelsGenerator.h"

namespace {

constexpr const char* kUsage = "usage: mirrun-levelgen --count N [--data-dir DIR] [--seed S]";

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

}  // namespace

int main(int argc, char** argv) {
    std::optional<int32_t> count;
    std::optional<std::string> dataDir;
    std::optional<uint64_t> seed;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::printf("%s\n", kUsage);
            return 0;
        }
        if (arg != "--count" && arg != "--data-dir" && arg != "--seed")
            return BadArguments("unknown option '" + std::string(arg) + "'");
        if (i + 1 >= argc) return BadArguments(std::string(arg) + " needs a value");
        // Takes the next argument whatever it looks like, so "--data-dir --seed" names a folder
        // called "--seed". Stepping i here keeps the loop from reading the value as an option.
        std::string_view value = argv[++i];
        if (arg == "--count") {
            count = ParseNumber<int32_t>(value);
            // The empty test must come first because the others dereference count. 3000000000 does
            // not fit int32_t, so it arrives empty and gets the same message as -1.
            if (!count || *count < 0 || *count > tavik::BaseLevelsGenerator::MaxLevelsGenerate)
                return BadArguments("--count must be a whole number from 0 to " +
                                    std::to_string(tavik::BaseLevelsGenerator::MaxLevelsGenerate));
        } else if (arg == "--data-dir") {
            if (value.empty()) return BadArguments("--data-dir must not be empty");
            dataDir = std::string(value);
        } else {
            seed = ParseNumber<uint64_t>(value);
            if (!seed) return BadArguments("--seed must be a whole number");
        }
    }
    if (!count) return BadArguments("--count is required");

    // The data folder has to be set before the generator runs and before GetPath is asked for the
    // two paths below.
    if (dataDir) engine::Application::SetPersistentDataPath(*dataDir);
    // Tests whether a seed was given, not its value, so --seed 0 is a fixed seed too.
    if (seed)
        engine::Random::Shared().Seed(*seed);
    else
        engine::Random::SeedSharedFromSystem();

    tavik::mirrun::LevelsGenerator generator;
    bool ok = generator.GenerateAndSave(*count);
    std::string levels = tavik::SaveHelper::GetPath(tavik::mirrun::LevelsGenerator::LevelsFilename);
    std::string order = tavik::SaveHelper::GetPath(tavik::mirrun::LevelsGenerator::OrderFilename);
    // One flag covers both files, so the message names both paths.
    if (!ok) {
        std::fprintf(stderr, "mirrun-levelgen: could not write %s or %s\n", levels.c_str(), order.c_str());
        return 1;
    }
    std::printf("%d levels written to %s\norder written to %s\n", *count, levels.c_str(), order.c_str());
    return 0;
}
