#pragma once
// The game's command line: one binary is the game, the test harness and the benchmark driver.
// Parsing is pure (no side effects), so every option and every error is testable.
//
//   (none)                 open a window and play
//   --headless             no window, no audio device; frames advance by a fixed 1/60 s
//   --data-dir DIR         the persistent data folder
//   --seed N               seed the shared random source (0 .. 2^64-1)
//   --frames N             stop after N frames (N >= 1)
//   --script FILE          run a scenario (see Script.h)
//   --screenshot FILE.png  write the last frame as a PNG picture
//   --dump FILE.json       at exit, write the state as JSON
//   --autoplay N           a bot plays N rounds, one line per round (exit code 1 if a round failed)
//   --autoplay-skill S     the bot's play: random (default), greedy, one-figure
//   --autoplay-level L     every round of the bot plays level L of the level order
//   --autoplay-with HOW    pointer (default), or keys, pad, typist: level rounds by keys alone
//   --autoplay-coins       with --autoplay: the bot also earns and spends coins (wheel, claims,
//                          hints) and prints a ledger of the saves (app/autoplay/CoinErrands.h)
//   --window-size WxH      window size in points (headless: the picture size in pixels)
//   --debug                developer tools for this run (as the application data's debug flag)
//   --stats                at exit, print frames drawn and late, frame-time percentiles, memory
//   --draw                 headless: rasterise every changed frame as a window would
//   --help                 the list of options
// Values follow as the next argument or after '=' ("--seed=7"). A later repetition of an option
// replaces the earlier value.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace tavik::app {

// How the bot of --autoplay chooses its drops (see app/autoplay/AutoPlay.h).
enum class AutoplaySkill { Random, Greedy, OneFigure };

struct Options {
    bool help = false;
    bool headless = false;
    std::string dataDir;
    std::optional<uint64_t> seed;
    std::optional<int64_t> frames;
    std::string script;
    std::string screenshot;
    std::string dump;
    std::optional<int64_t> autoplay;
    AutoplaySkill autoplaySkill = AutoplaySkill::Random;
    std::optional<int32_t> autoplayLevel;
    std::string autoplayWith = "pointer";  // pointer, keys, pad or typist
    bool autoplayCoins = false;
    engine::Vec2Int windowSize{540, 960};
    bool windowSizeGiven = false;
    bool debug = false;
    bool stats = false;
    bool draw = false;
    // Not an option: when main() began (steady-clock nanoseconds), for --stats.
    int64_t startedAtNs = 0;
};

struct ParseResult {
    bool ok = false;
    Options options;
    std::string error;  // one line, for stderr (without a trailing newline)
};

// `args` are the arguments after the program name.
ParseResult ParseCommandLine(const std::vector<std::string>& args);
ParseResult ParseCommandLine(int argc, const char* const* argv);

// The text --help prints.
std::string HelpText();

// Exit codes of the game.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // no display, a file that could not be written, ...
inline constexpr int kExitUsage = 2;    // a bad option or a bad script line

}  // namespace tavik::app
