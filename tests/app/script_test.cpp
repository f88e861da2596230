/*
 * Checks the script parser from both sides: text that must become a list of commands, and text
 * that must be refused with a one-line error. Most checks hand ParseScript a literal and a made-up
 * file name, which comes back at the head of the error; the last test goes through LoadScript with
 * files on disk. The tests share no state and can run in any order.
 */
#include "app/Script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

using tavik::app::LoadScript;
using tavik::app::ParseScript;
using tavik::app::ScriptCommand;
using Kind = tavik::app::ScriptCommand::Kind;

namespace {

TEST(ScriptTest, EveryCommandWithCommentsAndBlankLines) {
    // The byte order mark sits directly before the '#', so the first line counts as a comment only
    // if the mark is skipped. One line ends in \r\n and the last has no line break at all.
    const char* text =
        "\xEF\xBB\xBF# a scenario\n"
        "\n"
        "wait 1.5\n"
        "  tap 540 760   # the Play button\n"
        "drag 100 200 -30.5 900 0.25\r\n"
        "key escape\n"
        "key left shift   # two words\n"
        "screenshot shots/after tap.png # comment\n"
        "dump state.json\n"
        "quit";
    auto r = ParseScript(text, "s.txt");
    ASSERT_TRUE(r.ok) << r.error;
    // Stops the test on a wrong count, since the checks below index c[0] to c[7] without looking
    // at the size.
    ASSERT_EQ(r.commands.size(), 8u);
    const ScriptCommand* c = r.commands.data();
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_FLOAT_EQ(c[0].seconds, 1.5f);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].kind, Kind::Tap);
    EXPECT_EQ(c[1].from, (engine::Vec2{540, 760}));
    EXPECT_EQ(c[2].kind, Kind::Drag);
    EXPECT_EQ(c[2].from, (engine::Vec2{100, 200}));
    EXPECT_EQ(c[2].to, (engine::Vec2{-30.5f, 900}));
    EXPECT_FLOAT_EQ(c[2].seconds, 0.25f);
    EXPECT_EQ(c[3].kind, Kind::Key);
    EXPECT_EQ(c[3].text, "Escape");  // SDL's spelling
    EXPECT_EQ(c[4].kind, Kind::Key);
    EXPECT_EQ(c[4].text, "Left Shift");
    EXPECT_EQ(c[5].kind, Kind::Screenshot);
    // The space inside the name is kept, while the one before the '#' is cut off.
    EXPECT_EQ(c[5].text, "shots/after tap.png");
    EXPECT_EQ(c[6].kind, Kind::Dump);
    EXPECT_EQ(c[6].text, "state.json");
    EXPECT_EQ(c[7].kind, Kind::Quit);
    EXPECT_EQ(c[7].line, 10);
}

TEST(ScriptTest, BadLinesNameTheFileAndLine) {
    struct Case {
        // A std::string because the last case holds a NUL. Its length is given as 16 (8 for the
        // first line, 6 for "wait 1", then the NUL and the x); a plain literal would end at the
        // NUL and leave a valid script.
        std::string text;
        const char* error;  // how the error starts after "mirrun: s.txt:"
    };
    const Case cases[] = {
        {"jump 1 2", "1: unknown command 'jump'"},
        {"wait\n", "1: 'wait' needs one number"},
        {"# ok\nwait soon", "2: 'wait' needs a number of seconds, not 'soon'"},
        {"wait -1", "1: 'wait' needs 0 to 3600 seconds"},
        {"wait 1e9", "1: 'wait' needs 0 to 3600 seconds"},
        {"wait nan", "1: 'wait' needs a number"},
        {"wait 1 2", "1: 'wait' needs one number"},
        {"tap 10", "1: 'tap' needs two numbers"},
        {"tap PlayButton extra", "1: 'tap' needs two numbers"},
        {"tap 10 20 30", "1: 'tap' needs two numbers"},
        {"tap 10 0x20", "1: 'tap' needs two numbers"},
        {"tap 1e30 5", "1: 'tap' coordinates are out of range"},
        {"drag 1 2 3 4", "1: 'drag' needs five numbers"},
        {"drag 1 2 3 4 -1", "1: 'drag' needs 0 to 3600 seconds"},
        {"key", "1: 'key' needs a key name"},
        {"key NoSuchKey", "1: unknown key 'NoSuchKey'"},
        // Overlong UTF-8 that SDL reads as '#', a line break and a vertical tab: names a script
        // could not write back.
        {"key \xC0\xA3", "1: unknown key '\xC0\xA3'"},
        {"key \xC0\x8A", "1: unknown key '\xC0\x8A'"},
        {"key \xC0\x8B", "1: unknown key '\xC0\x8B'"},
        {"screenshot", "1: 'screenshot' needs a file name"},
        {"screenshot out.bmp", "1: 'screenshot' needs a file name ending in .png, not 'out.bmp'"},
        {"dump # nothing", "1: 'dump' needs a file name"},
        {"quit now", "1: 'quit' takes nothing after it"},
        {"Wait 1", "1: unknown command 'Wait'"},
        {std::string("tap 1 2\nwait 1\0x", 16), "2: the line holds a NUL character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = ParseScript(c.text, "s.txt");
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.commands.empty());
        std::string want = std::string("mirrun: s.txt:") + c.error;
        // Only the start is compared, so a case may give a shortened message. An error shorter
        // than the expected text fails the comparison.
        EXPECT_EQ(r.error.substr(0, want.size()), want) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(ScriptTest, PressMoveReleaseHoldOnePointer) {
    // A wait is allowed while the pointer is held, and the tap after the release shows that the
    // release ends the hold.
    auto r = ParseScript(
        "press 10 20\nmove 30 -40 0.5\nwait 1\nmove 5 5 0\nrelease # done\ntap 1 1\npress 0 0", "s.txt");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.commands.size(), 7u);
    EXPECT_EQ(r.commands[0].kind, Kind::Press);
    EXPECT_EQ(r.commands[0].from, (engine::Vec2{10, 20}));
    EXPECT_EQ(r.commands[1].kind, Kind::Move);
    EXPECT_EQ(r.commands[1].to, (engine::Vec2{30, -40}));
    EXPECT_FLOAT_EQ(r.commands[1].seconds, 0.5f);
    EXPECT_EQ(r.commands[4].kind, Kind::Release);  // a script may end with the pointer held (7th line)

    struct Case {
        const char* text;
        const char* error;
    };
    // The cases about malformed arguments begin with a valid press, so that the error concerns the
    // arguments and not a pointer that isn't held.
    const Case cases[] = {
        {"press 1", "1: 'press' needs two numbers"},
        {"press 1 2\nmove 1 2", "2: 'move' needs three numbers"},
        {"press 1 2\nmove 1 2 -1", "2: 'move' needs 0 to 3600 seconds"},
        {"press 1 2\nmove 1e30 2 1", "2: 'move' coordinates are out of range"},
        {"press 1 2\nrelease now", "2: 'release' takes nothing after it"},
        {"move 1 2 0.5", "1: 'move' needs the pointer held by a 'press' first"},
        {"release", "1: 'release' needs the pointer held"},
        {"press 1 2\nrelease\nrelease", "3: 'release' needs the pointer held"},
        {"press 1 2\npress 3 4", "2: 'press' while the pointer is held"},
        {"press 1 2\ntap 3 4", "2: 'tap' while the pointer is held"},
        {"press 1 2\ndrag 1 2 3 4 1", "2: 'drag' while the pointer is held"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto bad = ParseScript(c.text, "s.txt");
        EXPECT_FALSE(bad.ok);
        std::string want = std::string("mirrun: s.txt:") + c.error;
        EXPECT_EQ(bad.error.substr(0, want.size()), want) << bad.error;
    }
}

TEST(ScriptTest, LoadingReportsMissingFilesAndReadsRealOnes) {
    auto missing = LoadScript("/nonexistent/folder/script.txt");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("no such file"), std::string::npos);

    // The process id keeps test processes running at the same time from writing to the same file.
    std::string path = testing::TempDir() + "mirrun_" + std::to_string(getpid()) + "_script_test.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadScript opens it.
    std::ofstream(path) << "wait 0.5\ntap 1 2\n";
    auto loaded = LoadScript(path);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    EXPECT_EQ(loaded.commands.size(), 2u);

    // Opening the stream again truncates the file, so nothing of the first script remains.
    std::ofstream(path) << "wait 0.5\nfly\n";
    auto bad = LoadScript(path);
    // Compared in full here: the error carries the path as it was passed to LoadScript, then the
    // line number.
    EXPECT_EQ(bad.error, "mirrun: " + path + ":2: unknown command 'fly'");
    std::remove(path.c_str());
}

}  // namespace
