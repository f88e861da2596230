/*
 * Hands argument lists, without the program's own name in front, to the parser and checks what
 * comes back: the ok flag, the options read, or the error text. No game or window is started, and
 * a test never relies on a result from another one. Good input is checked field by field, with
 * limits such as the largest seed. Bad input goes through one table whose rows pair the arguments
 * with a piece of the expected message. The help text is checked last, against a list of option
 * names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

using tavik::app::Options;
using tavik::app::ParseCommandLine;
using tavik::app::ParseResult;

namespace {

TEST(CommandLineTest, NoArgumentsOpenTheWindowWithDefaults) {
    ParseResult r = ParseCommandLine(std::vector<std::string>{});
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.options.headless);
    // Frames and seed stay empty, not zero, so the caller can tell an option that was not given
    // from a number.
    EXPECT_FALSE(r.options.frames.has_value());
    EXPECT_FALSE(r.options.seed.has_value());
    // The parentheses are needed: without them the macro would split its arguments at the comma
    // inside the braces.
    EXPECT_EQ(r.options.windowSize, (engine::Vec2Int{540, 960}));
    EXPECT_FALSE(r.options.debug);
}

TEST(CommandLineTest, EveryOptionIsRead) {
    // Values come in both forms, as the next argument and joined with an equals sign as in
    // --frames=120. The capital ending of out.PNG must pass too, so the check for .png ignores
    // case.
    ParseResult r = ParseCommandLine({"--headless",
                                      "--data-dir",
                                      "/tmp/d",
                                      "--seed",
                                      "18446744073709551615",
                                      "--frames=120",
                                      "--script",
                                      "s.txt",
                                      "--screenshot",
                                      "out.PNG",
                                      "--dump",
                                      "state.json",
                                      "--window-size",
                                      "1080x1920",
                                      "--autoplay",
                                      "3",
                                      "--autoplay-coins",
                                      "--autoplay-with",
                                      "pad",
                                      "--debug",
                                      "--stats",
                                      "--draw"});
    ASSERT_TRUE(r.ok) << r.error;
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    // This is 2^64 - 1, the largest seed that fits; the table of bad arguments holds the next
    // number, which must be refused.
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.screenshot, "out.PNG");
    EXPECT_EQ(o.dump, "state.json");
    EXPECT_EQ(o.windowSize, (engine::Vec2Int{1080, 1920}));
    EXPECT_TRUE(o.windowSizeGiven);
    EXPECT_EQ(o.autoplay, 3);
    EXPECT_EQ(o.autoplayWith, "pad");
    EXPECT_TRUE(o.autoplayCoins);
    EXPECT_TRUE(o.debug);
    EXPECT_TRUE(o.stats);
    EXPECT_TRUE(o.draw);
    // Without --stats the flag stays off, so the true above comes from the argument and not from a
    // default.
    EXPECT_FALSE(ParseCommandLine({"--headless"}).options.stats);

    EXPECT_TRUE(ParseCommandLine({"--help"}).options.help);
    EXPECT_EQ(ParseCommandLine({"--seed", "1", "--seed", "2"}).options.seed, 2u);  // the later one counts
    // Zero is a real seed: an empty optional never equals 0u, so this fails if zero is taken for
    // "not given".
    EXPECT_EQ(ParseCommandLine({"--seed", "0"}).options.seed, 0u);
    EXPECT_EQ(ParseCommandLine({"--autoplay", "2147483647"}).options.autoplay, 2147483647);
}

TEST(CommandLineTest, TheBotPlaysRandomUnlessToldAndTheLevelGoesWithIt) {
    using tavik::app::AutoplaySkill;
    EXPECT_EQ(ParseCommandLine({"--autoplay", "2"}).options.autoplaySkill, AutoplaySkill::Random);
    EXPECT_FALSE(ParseCommandLine({"--autoplay", "2"}).options.autoplayLevel);
    struct Case {
        const char* skill;
        AutoplaySkill want;
    };
    for (Case c : {Case{"random", AutoplaySkill::Random}, Case{"greedy", AutoplaySkill::Greedy},
                   Case{"one-figure", AutoplaySkill::OneFigure}}) {
        ParseResult r =
            ParseCommandLine({"--autoplay", "2", "--autoplay-skill", c.skill, "--autoplay-level=7"});
        // Stops here on a refused row, since the options of a failed parse say nothing about the
        // skill.
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.options.autoplaySkill, c.want) << c.skill;
        EXPECT_EQ(r.options.autoplayLevel, 7);
    }
    // The highest level allowed; 100001 is among the bad arguments below.
    EXPECT_EQ(ParseCommandLine({"--autoplay", "1", "--autoplay-level", "100000"}).options.autoplayLevel,
              100000);
}

TEST(CommandLineTest, BadArgumentsGiveOneLineNamingTheProblem) {
    struct Case {
        // The first item is the option that names the row in a failure, so a row needs at least
        // one argument.
        std::vector<std::string> args;
        // Only a piece of the message is compared, so the wording around it can change without
        // touching the table.
        const char* fragment;
    };
    // Number rows sit just outside the ranges: 2147483648 is one above the largest autoplay count.
    // 4294967296 is 2^32, which would become 0 if cut to 32 bits, so the message must quote it as
    // typed. The name ".png" has the right ending but nothing before it, and is refused. The
    // skill, level and coins options are refused when --autoplay is not there to use them.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--frames"}, "--frames needs a number"},
        {{"--frames", "0"}, "at least 1"},
        {{"--frames", "-5"}, "at least 1"},
        {{"--frames", "12abc"}, "'12abc'"},
        {{"--frames", "99999999999999999999999"}, "--frames"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--seed", ""}, "--seed"},
        {{"--screenshot", "out.jpg"}, "ending in .png"},
        {{"--screenshot", ".png"}, "ending in .png"},
        {{"--screenshot"}, "--screenshot"},
        {{"--script"}, "--script needs a file"},
        {{"--dump", ""}, "--dump needs a file"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--window-size", "540"}, "like 540x960"},
        {{"--window-size", "x960"}, "like 540x960"},
        {{"--window-size", "10x10"}, "from 64 to 8192"},
        {{"--window-size", "540x99999"}, "from 64 to 8192"},
        {{"--autoplay", "none"}, "--autoplay"},
        {{"--autoplay-with", "mouse"}, "pointer, keys, pad or typist"},
        {{"--autoplay", "0"}, "from 1 to 2147483647"},
        {{"--autoplay", "2147483648"}, "from 1 to 2147483647, not '2147483648'"},
        {{"--autoplay", "4294967296"}, "'4294967296'"},
        {{"--autoplay", "1", "--autoplay-skill", "clever"}, "random, greedy or one-figure, not 'clever'"},
        {{"--autoplay", "1", "--autoplay-skill"}, "--autoplay-skill needs"},
        {{"--autoplay", "1", "--autoplay-level", "0"}, "from 1 to 100000, not '0'"},
        {{"--autoplay", "1", "--autoplay-level", "100001"}, "from 1 to 100000"},
        {{"--autoplay", "1", "--autoplay-level", "two"}, "--autoplay-level"},
        {{"--autoplay-skill", "greedy"}, "go with --autoplay"},
        {{"--autoplay-level", "3"}, "go with --autoplay"},
        {{"--headless=yes"}, "takes no value"},
        {{"--debug=1"}, "--debug takes no value"},
        {{"--stats=1"}, "--stats takes no value"},
        {{"--autoplay-coins"}, "--autoplay-coins needs --autoplay"},
        {{"--autoplay", "2", "--autoplay-coins=yes"}, "takes no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        ParseResult r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
        // Searching backwards from position 0 can only match at the very start, so a result of 0
        // means the message begins with the program's name.
        EXPECT_EQ(r.error.rfind("mirrun: ", 0), 0u) << r.error;
    }
}

TEST(CommandLineTest, HelpListsEveryOption) {
    std::string help = tavik::app::HelpText();
    // The names are listed by hand, so a new option is covered only once it is added here.
    for (const char* option :
         {"--headless", "--data-dir", "--seed", "--frames", "--script", "--screenshot", "--dump",
          "--window-size", "--autoplay", "--autoplay-skill", "--autoplay-level", "--autoplay-coins",
          "--autoplay-with", "--debug", "--stats", "--draw", "--help"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
