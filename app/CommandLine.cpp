/*
 * Turns the program's arguments into an Options record or a one-line error, and holds the help
 * text. The argc form drops the program name and hands over to the vector form, which walks the
 * arguments once, matches each by name, checks its value and stores it. The first bad argument
 * ends the walk through Fail, whose result carries none of the options read so far. Rules that tie
 * options to each other wait until the walk is over. File and folder names are checked only as
 * text; nothing is opened here.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <limits>
#include <string>
#include <string_view>

namespace tavik::app {

namespace {

// Both window limits are inclusive. The error message of --window-size spells them out as text, so
// a new limit has to be changed there too.
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 8192;
constexpr int32_t kMaxAutoplayLevel = 100000;

// Accepts plain decimal digits only, and the whole text must be digits. On false, `out` may still
// have been written: "12ab" stores 12 before the end check refuses it, so callers use it only
// after true.
template <typename T>
bool ParseInteger(std::string_view text, T& out) {
    // from_chars would take a minus sign for the signed types, so it is refused here for every
    // type; "-0" fails as well.
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // A number too large for T sets ec; trailing characters leave `end` short of the text's end.
    return ec == std::errc() && end == text.data() + text.size();
}

// Only `text` is lowered, and only A to Z, so `suffix` has to be given in lower case: ".PNG"
// matches ".png", but no text matches a suffix ".PNG".
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        char c = text[text.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

// Builds a fresh result whose `ok` stays false and whose options are the defaults. Fail("--seed
// needs a number") gives "mirrun: --seed needs a number (see --help)".
ParseResult Fail(std::string message) {
    ParseResult r;
    r.error = "mirrun: " + std::move(message) + " (see --help)";
    return r;
}

}  // namespace

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program name. A null entry becomes an empty string, which the parser
    // then refuses as an unexpected argument unless an option takes it as its value.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return ParseCommandLine(args);
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (name.rfind("--", 0) == 0) {
            // Splits at the first '=', so a value may hold more of them: "--data-dir=a=b" gives
            // the folder "a=b". Single-dash arguments are not split, so "-h=1" ends up as an
            // unknown option.
            size_t eq = name.find('=');
            if (eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name.resize(eq);
            }
        }
        // True when nothing was attached with '='. Even "--debug=" counts as a value, an empty
        // one, and is refused.
        auto flag = [&]() { return !inlineValue.has_value(); };
        // The option's value: after '=' or the next argument.
        std::string value;
        auto takeValue = [&]() -> bool {
            if (inlineValue) {
                value = *inlineValue;
                return true;
            }
            // The next argument is taken whatever it begins with, and advancing `i` keeps the loop
            // from reading it again as an option. So "--seed -5" complains about the value '-5',
            // not about an unknown option.
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };

        if (name == "--help" || name == "-h") {
            if (!flag()) return Fail(name + " takes no value");
            o.help = true;
        } else if (name == "--debug") {
            if (!flag()) return Fail("--debug takes no value");
            o.debug = true;
        } else if (name == "--headless") {
            if (!flag()) return Fail("--headless takes no value");
            o.headless = true;
        } else if (name == "--data-dir") {
            if (!takeValue()) return Fail("--data-dir needs a folder");
            // "--data-dir=" passes takeValue with an empty value. RunGame reads an empty string as
            // "not given", so it must be refused here rather than quietly ignored.
            if (value.empty()) return Fail("--data-dir needs a folder");
            o.dataDir = value;
        } else if (name == "--seed") {
            if (!takeValue()) return Fail("--seed needs a number");
            uint64_t seed = 0;
            if (!ParseInteger(value, seed))
                return Fail("--seed needs a whole number from 0 to 18446744073709551615, not '" + value +
                            "'");
            // Zero is a valid seed; the optional tells it apart from no seed, for which RunGame
            // seeds from the system.
            o.seed = seed;
        } else if (name == "--frames") {
            if (!takeValue()) return Fail("--frames needs a number");
            int64_t frames = 0;
            // RunGame uses a limit of 0 for "no limit", so 0 must not get through.
            if (!ParseInteger(value, frames) || frames < 1)
                return Fail("--frames needs a whole number of at least 1, not '" + value + "'");
            o.frames = frames;
        } else if (name == "--script") {
            if (!takeValue()) return Fail("--script needs a file");
            if (value.empty()) return Fail("--script needs a file");
            o.script = value;
        } else if (name == "--screenshot") {
            if (!takeValue()) return Fail("--screenshot needs a file name ending in .png");
            // The size test refuses a bare ".png", which has the ending but no name before it.
            if (!EndsWithNoCase(value, ".png") || value.size() <= 4)
                return Fail("--screenshot needs a file name ending in .png, not '" + value + "'");
            o.screenshot = value;
        } else if (name == "--dump") {
            if (!takeValue()) return Fail("--dump needs a file name");
            if (value.empty()) return Fail("--dump needs a file name");
            o.dump = value;
        } else if (name == "--autoplay") {
            if (!takeValue()) return Fail("--autoplay needs a number of rounds");
            // The bot counts rounds in an int.
            int64_t rounds = 0;
            if (!ParseInteger(value, rounds) || rounds < 1 || rounds > std::numeric_limits<int>::max())
                return Fail("--autoplay needs a whole number from 1 to " +
                            std::to_string(std::numeric_limits<int>::max()) + ", not '" + value + "'");
            o.autoplay = rounds;
        } else if (name == "--autoplay-with") {
            if (!takeValue()) return Fail("--autoplay-with needs pointer, keys, pad or typist");
            // RunGame treats a name it does not recognise as pointer, so a new way of playing has
            // to be added both here and there.
            if (value != "pointer" && value != "keys" && value != "pad" && value != "typist")
                return Fail("--autoplay-with needs pointer, keys, pad or typist, not '" + value + "'");
            o.autoplayWith = value;
        } else if (name == "--autoplay-skill") {
            if (!takeValue()) return Fail("--autoplay-skill needs random, greedy or one-figure");
            if (value == "random")
                o.autoplaySkill = AutoplaySkill::Random;
            else if (value == "greedy")
                o.autoplaySkill = AutoplaySkill::Greedy;
            else if (value == "one-figure")
                o.autoplaySkill = AutoplaySkill::OneFigure;
            else
                return Fail("--autoplay-skill needs random, greedy or one-figure, not '" + value + "'");
        } else if (name == "--autoplay-level") {
            if (!takeValue()) return Fail("--autoplay-level needs a level number");
            int32_t level = 0;
            if (!ParseInteger(value, level) || level < 1 || level > kMaxAutoplayLevel)
                return Fail("--autoplay-level needs a whole number from 1 to " +
                            std::to_string(kMaxAutoplayLevel) + ", not '" + value + "'");
            o.autoplayLevel = level;
        } else if (name == "--autoplay-coins") {
            if (!flag()) return Fail("--autoplay-coins takes no value");
            o.autoplayCoins = true;
        } else if (name == "--stats") {
            if (!flag()) return Fail("--stats takes no value");
            o.stats = true;
        } else if (name == "--draw") {
            if (!flag()) return Fail("--draw takes no value");
            o.draw = true;
        } else if (name == "--window-size") {
            if (!takeValue()) return Fail("--window-size needs a size like 540x960");
            size_t x = value.find_first_of("xX");
            int w = 0, h = 0;
            // "540x960" splits at index 3 into "540" and "960". "540x" leaves an empty second half
            // and "540x960x2" leaves "960x2"; ParseInteger refuses both. The npos test must come
            // first, as the later operands use `x` as a position.
            if (x == std::string::npos || !ParseInteger(std::string_view(value).substr(0, x), w) ||
                !ParseInteger(std::string_view(value).substr(x + 1), h))
                return Fail("--window-size needs a size like 540x960, not '" + value + "'");
            if (w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide)
                return Fail("--window-size needs sides from 64 to 8192, not '" + value + "'");
            o.windowSize = {w, h};
            // The default is also 540x960, so the size alone cannot show whether the user chose
            // it.
            o.windowSizeGiven = true;
        } else if (name.rfind("-", 0) == 0) {
            // Has to come after the known options, since they begin with a dash too. The name was
            // already cut at '=', so "--foo=3" is reported as '--foo'.
            return Fail("unknown option '" + name + "'");
        } else {
            return Fail("unexpected argument '" + name + "'");
        }
    }
    // Checked after the loop so that the order of options does not matter: "--autoplay-level 3
    // --autoplay 5" is fine. The skill counts as given when it differs from its default, so a new
    // default in Options must be matched here.
    if (!o.autoplay && (o.autoplaySkill != AutoplaySkill::Random || o.autoplayLevel))
        return Fail("--autoplay-skill and --autoplay-level go with --autoplay");
    if (o.autoplayCoins && !o.autoplay) return Fail("--autoplay-coins needs --autoplay");
    // The one place `ok` becomes true; each earlier return goes through Fail.
    result.ok = true;
    return result;
}

std::string HelpText() {
    // The literals join into one string. Figures such as 300 frames, 540x960 and the exit codes
    // are typed in by hand and repeat kDefaultHeadlessFrames, the Options defaults and the kExit
    // constants, so they have to be changed together.
    return "Usage: mirrun [options]\n"
           "Mirrun, a hexagonal block puzzle. Without options it opens a window.\n"
           "\n"
           "  --headless             no window, no audio device; each frame is 1/60 s of game time\n"
           "  --data-dir DIR         the persistent data folder (default: the user's data folder)\n"
           "  --seed N               seed the shared random source\n"
           "  --frames N             stop after N frames (headless default: 300, or the script's end)\n"
           "  --script FILE          run a scenario, one command a line:\n"
           "                           wait SECONDS | tap X Y | drag X1 Y1 X2 Y2 SECONDS | key NAME\n"
           "                           press X Y | move X Y SECONDS | release\n"
           "                           screenshot FILE.png | dump FILE.json | quit\n"
           "                         (coordinates in canvas units, y up; '#' starts a comment)\n"
           "  --screenshot FILE.png  write the last frame as a PNG picture (headless too)\n"
           "  --dump FILE.json       at exit, write the state (scenes, objects, game state) as JSON\n"
           "  --window-size WxH      the window's size (default 540x960; headless: picture pixels)\n"
           "  --autoplay N           a bot plays N rounds and prints one line per round\n"
           "  --autoplay-with HOW    how the bot plays: pointer (default; endless and level rounds\n"
           "                         in turn), or level rounds by keys alone: keys, pad (a gamepad;\n"
           "                         in a window an SDL virtual controller), typist (prints each\n"
           "                         key as 'key NAME' for someone else to type)\n"
           "  --autoplay-skill S     how the bot plays: random (default), greedy (plans the whole\n"
           "                         pocket) or one-figure (plans one figure at a time)\n"
           "  --autoplay-level L     every round of the bot plays level L (default: the endless round\n"
           "                         and the current level in turn)\n"
           "  --autoplay-coins       with --autoplay: the bot also spins the daily wheel, claims its\n"
           "                         wins and buys hints, and prints a ledger of every save\n"
           "  --debug                developer tools for this run: frame-time overlay, keys Space\n"
           "                         (pause), A (banner on/off), S (screenshot into the data folder)\n"
           "  --stats                at exit, print frames drawn and late (over 17 ms), the 99th-percentile\n"
           "                         frame time, when the first frame and the main menu showed, memory;\n"
           "                         with --autoplay each round line ends with the resident memory\n"
           "  --draw                 headless: rasterise every changed frame as a window would\n"
           "  --help                 this text\n"
           "\n"
           "Exit codes: 0 done, 1 failure (no display, a file not written), 2 bad option or script line.\n";
}

}  // namespace tavik::app
