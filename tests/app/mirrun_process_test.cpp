// The game binary as a player or a CI job starts it: exit codes, error lines, and a headless run
// that writes a picture of the scene. The binary sits next to this test executable.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "MirrunProcess.h"

namespace {

using namespace mirrun_test;

// Starts the built binary through RunMirrun with different arguments and judges it from outside,
// by exit code, captured out and err text and the files it leaves behind. Checks that reach into
// the game use a scene dump: a JSON tree of named objects, written by --dump or by a script's dump
// command and searched by the recursive helpers further down. The state the tests share is this
// process's environment, which the display and language tests change before a launch and which
// SetUp partly resets. File names carry the process id, so test processes running side by side
// don't overwrite each other's files.
class MirrunProcessTest : public ::testing::Test {
protected:
    // Runs before every test, so a test may unset the video driver and the next one gets it back.
    // The skip returns at once, which leaves the environment untouched and keeps the test body
    // from running.
    void SetUp() override {
        if (!std::filesystem::exists(MirrunPath())) GTEST_SKIP() << "mirrun is not built next to the tests";
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

TEST_F(MirrunProcessTest, BadUsageIsOneLineAndExitCodeTwo) {
    std::string badScript = testing::TempDir() + "mirrun_bad_script_" + std::to_string(getpid()) + ".txt";
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before the binary starts. Its second line gives tap one number, which is why the
    // expected message carries ":2:".
    std::ofstream(badScript) << "wait 1\ntap 10\n";
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // Each case pairs arguments with a fragment that must appear in the error text. 2147483648 is
    // one above the largest 32-bit signed value, so it checks the upper bound of --autoplay, while
    // 0 checks the lower one.
    const Case cases[] = {
        {{"--no-such-option"}, "unknown option"},
        {{"--frames", "many"}, "--frames"},
        {{"--headless", "--script", badScript}, ":2: 'tap' needs two numbers"},
        {{"--headless", "--script", "/nonexistent/s.txt"}, "cannot read script"},
        {{"--headless", "--script", "/tmp"}, "not a readable file"},
        {{"--autoplay", "0"}, "--autoplay needs a whole number"},
        {{"--headless", "--autoplay", "2147483648"}, "--autoplay needs a whole number from 1 to 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        ProcessResult r = RunMirrun(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.fragment), std::string::npos) << r.err;
        // Exactly one newline means the message ends its line and no usage text follows it.
        // Silence would count 0 and fail too.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    std::remove(badScript.c_str());
}

TEST_F(MirrunProcessTest, HelpExitsCleanly) {
    ProcessResult r = RunMirrun({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("--headless"), std::string::npos);
}

// SIGTERM and SIGINT end a headless run like a window's close: the loop stops after the frame,
// the services and preferences save, the dump at exit is written and the exit code is 0.
TEST_F(MirrunProcessTest, HeadlessRunEndsCleanlyOnTermAndInt) {
    // Both signals get their own data directory and dump name, so files from the SIGTERM run can't
    // satisfy the checks of the SIGINT run.
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        const std::string data =
            testing::TempDir() + "mirrun_sig_" + std::to_string(getpid()) + "_" + std::to_string(sig);
        const std::string dump = data + "_dump.json";
        // Removes what an earlier run may have left, so the existence checks on files inside this
        // directory prove that this run wrote them. A missing directory is not an error here.
        std::filesystem::remove_all(data);
        // Two billion frames still fit a 32-bit int but are far more than the run can get through,
        // so it is the signal and not the frame limit that ends it.
        ProcessResult r = RunMirrun(
            {"--headless", "--frames", "2000000000", "--data-dir", data, "--dump", dump}, sig, 1500);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(std::filesystem::exists(dump));
        EXPECT_TRUE(std::filesystem::exists(data + "/prefs.json"));
        EXPECT_TRUE(std::filesystem::exists(data + "/com.tavik.mirrun/ResourcesSave.dat"));
        std::filesystem::remove_all(data);
        std::remove(dump.c_str());
    }
}

TEST_F(MirrunProcessTest, HeadlessRunWritesAPictureOfTheScene) {
    std::string shot = testing::TempDir() + "mirrun_e2e_" + std::to_string(getpid()) + ".png";
    std::string data = testing::TempDir() + "mirrun_e2e_data_" + std::to_string(getpid());
    ProcessResult r =
        RunMirrun({"--headless", "--frames", "120", "--seed", "5", "--data-dir", data, "--screenshot", shot});
    // An assertion rather than an expectation, since after a failed run there may be no picture to
    // load.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    SDL_Surface* raw = IMG_Load(shot.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // Converting to a 32-bit format makes every pixel four bytes, whatever the PNG stored, so the
    // loop below can read the pixels as Uint32.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(s->w, 540);
    EXPECT_EQ(s->h, 960);
    std::set<Uint32> colours;
    // Samples every seventh pixel both ways: 78 columns by 138 rows, 10764 samples of a 540 by 960
    // picture. The pitch is in bytes and may include padding, so a row starts at y * (pitch / 4)
    // and not at y * w.
    for (int y = 0; y < s->h; y += 7)
        for (int x = 0; x < s->w; x += 7)
            colours.insert(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x]);
    EXPECT_GT(colours.size(), 10u);  // a scene, not a blank frame
    // The conversion made a second surface, so both have to be freed.
    SDL_FreeSurface(s);
    SDL_FreeSurface(raw);
    std::remove(shot.c_str());
    std::filesystem::remove_all(data);
}

TEST_F(MirrunProcessTest, StatsReportTheFramesDrawnAndWhenTheMainMenuShowed) {
    std::string data = testing::TempDir() + "mirrun_stats_data_" + std::to_string(getpid());
    ProcessResult r =
        RunMirrun({"--headless", "--draw", "--stats", "--frames", "200", "--seed", "3", "--data-dir", data});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("stats: frames 199, drawn "), std::string::npos)
        << r.out;  // 199 frame-to-frame times
    // The comma makes this match a count of exactly zero; "drawn 10," does not contain "drawn 0,".
    EXPECT_EQ(r.out.find("drawn 0,"), std::string::npos) << r.out;
    for (const char* part : {"p99 ", "first frame shown ", "main menu shown ", "resident memory "})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
    std::filesystem::remove_all(data);
}

TEST_F(MirrunProcessTest, AutoplayPlaysEveryRoundFromTheMainMenuWithoutARefusedDrop) {
    std::string data = testing::TempDir() + "mirrun_autoplay_data_" + std::to_string(getpid());
    ProcessResult r = RunMirrun({"--headless", "--seed", "7", "--data-dir", data, "--autoplay", "3"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // One line per round, endless and level rounds in turn, each agreeing with the model.
    std::vector<std::string> lines;
    std::istringstream out(r.out);
    // rfind with position 0 can match only at the start of the line, so it serves as a prefix
    // test. Other output of the game is passed over.
    for (std::string line; std::getline(out, line);)
        if (line.rfind("autoplay round ", 0) == 0) lines.push_back(line);
    // Must stop the test when it fails, because the lines are indexed next.
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_NE(lines[0].find("kind=endless"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("kind=level"), std::string::npos) << lines[1];
    for (const std::string& line : lines) {
        EXPECT_NE(line.find("views=ok"), std::string::npos) << line;
        // The mere presence of the field fails the test, whatever its value, so a round without
        // refused drops has to leave it out of its line.
        EXPECT_EQ(line.find("refused="), std::string::npos) << line;
    }
    std::filesystem::remove_all(data);
}

// The greedy bot plays one level over and over through the same pointer events and prints its
// rounds the same way; planning the whole pocket, it wins them.
TEST_F(MirrunProcessTest, TheGreedyBotPlaysTheGivenLevelAndWins) {
    std::string data = testing::TempDir() + "mirrun_autoplay_greedy_" + std::to_string(getpid());
    // With a level given, all three rounds must be level rounds, unlike the alternation of kinds
    // in the test above.
    ProcessResult r = RunMirrun({"--headless", "--seed", "11", "--data-dir", data, "--autoplay", "3",
                                 "--autoplay-skill", "greedy", "--autoplay-level", "2"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> lines;
    std::istringstream out(r.out);
    for (std::string line; std::getline(out, line);)
        if (line.rfind("autoplay round ", 0) == 0) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    for (const std::string& line : lines) {
        EXPECT_NE(line.find("kind=level"), std::string::npos) << line;
        EXPECT_NE(line.find("result=Win"), std::string::npos) << line;
        EXPECT_NE(line.find("views=ok"), std::string::npos) << line;
        EXPECT_EQ(line.find("refused="), std::string::npos) << line;
    }
    std::filesystem::remove_all(data);
}

TEST_F(MirrunProcessTest, WindowWithoutADisplaySaysSoAndPointsToHeadless) {
    // SetUp chose the dummy driver, which needs no display. It has to go, or the binary would open
    // its window without trouble.
    unsetenv("SDL_VIDEODRIVER");
    // Copies the value, because a pointer from getenv may become invalid once the environment
    // changes. An unset variable becomes an empty string, which the restore below takes as nothing
    // to put back.
    std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
    std::string wayland = getenv("WAYLAND_DISPLAY") ? getenv("WAYLAND_DISPLAY") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    ProcessResult r = RunMirrun({"--frames", "1"});
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    // A missing display gives 1, while bad usage gives 2, so a caller can tell the two apart.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

}  // namespace

namespace {

using nlohmann::json;

// Depth-first search that tests a node before its children and returns the first match. It ignores
// the active flag, so callers check that themselves. The result points into the document passed in
// and is valid only while that document lives.
const json* FindObject(const json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    if (node.contains("children"))
        for (const json& c : node["children"])
            if (const json* r = FindObject(c, name)) return r;
    return nullptr;
}

// Tries the root objects in order. The dump must be an object holding "objects"; the discarded
// value that ReadJson gives for a bad file makes the indexing throw.
const json* FindInDump(const json& dump, const std::string& name) {
    for (const json& root : dump["objects"])
        if (const json* r = FindObject(root, name)) return r;
    return nullptr;
}

// With exceptions turned off, a missing, empty or malformed file gives a discarded value instead
// of a throw.
json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
}

TEST_F(MirrunProcessTest, DebugRunShowsTheOverlayAndTheKeysToggleTheBannerAndTakeAScreenshot) {
    const std::string stem = testing::TempDir() + "mirrun_debug_" + std::to_string(getpid());
    const std::string data = stem + "_data";
    // The test later expects exactly one picture below this directory, so it must start out empty.
    std::filesystem::remove_all(data);
    // Three dumps follow the key presses: the first before any key, the second after one A, the
    // third after a second A and then S. The waits give the game time to act on a key before the
    // state is written.
    std::ofstream(stem + ".txt") << "wait 3\ndump " << stem << "_1.json\n"
                                 << "key A\nwait 0.5\ndump " << stem << "_2.json\n"
                                 << "key A\nwait 0.5\nkey S\nwait 1\ndump " << stem << "_3.json\nquit\n";
    ProcessResult r =
        RunMirrun({"--headless", "--debug", "--seed", "2", "--data-dir", data, "--script", stem + ".txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const json shown = ReadJson(stem + "_1.json");
    const json* line = FindInDump(shown, "OverlayFrameTime");
    ASSERT_NE(line, nullptr) << "the frame-time overlay";
    // The default is the failing answer: false where the object must be active, and true further
    // down where it must be inactive. A dump without the field therefore can't pass either check.
    EXPECT_TRUE(line->value("active", false));
    const json* panel = FindInDump(shown, "DebugPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->value("active", false)) << "the debug-only panel of the main scene";
    EXPECT_NE(FindInDump(shown, "BannerStrip"), nullptr);

    // The dump is a temporary, so the result may only be compared with null here. A hidden banner
    // is missing from the dump altogether, whereas the hidden overlay stays in it as inactive.
    EXPECT_EQ(FindInDump(ReadJson(stem + "_2.json"), "BannerStrip"), nullptr) << "A hides the banner";

    // A brought it back, S hid it again for the picture and switched the overlay off.
    const json after = ReadJson(stem + "_3.json");
    EXPECT_EQ(FindInDump(after, "BannerStrip"), nullptr);
    const json* hidden = FindInDump(after, "OverlayFrameTime");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->value("active", true));
    std::vector<std::filesystem::path> pictures;
    // The walk also yields directories such as 540_960, hence the filter for regular files.
    for (const auto& e : std::filesystem::recursive_directory_iterator(data + "/1_Data/Screenshots"))
        if (e.is_regular_file()) pictures.push_back(e.path());
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].filename(), "101.png");
    EXPECT_EQ(pictures[0].parent_path().filename(), "540_960");
    SDL_Surface* picture = IMG_Load(pictures[0].c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 540);
    SDL_FreeSurface(picture);

    // Without the flag none of it is there.
    r = RunMirrun(
        {"--headless", "--seed", "2", "--data-dir", data, "--frames", "200", "--dump", stem + "_4.json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json plain = ReadJson(stem + "_4.json");
    EXPECT_EQ(FindInDump(plain, "OverlayFrameTime"), nullptr);
    const json* plainPanel = FindInDump(plain, "DebugPanel");
    // The panel belongs to the scene in both modes and is only inactive without the flag, so it
    // must still be found. The overlay must be absent.
    ASSERT_NE(plainPanel, nullptr);
    EXPECT_FALSE(plainPanel->value("active", true));
    std::filesystem::remove_all(data);
    for (const char* ext : {".txt", "_1.json", "_2.json", "_3.json", "_4.json"})
        std::filesystem::remove(stem + ext);
}

}  // namespace

// A script given with --autoplay goes on after the bot's last round: its first dump already sees
// the finished round, not the start-up screens.
TEST_F(MirrunProcessTest, AScriptWithAutoplayRunsAfterTheBotsLastRound) {
    const std::string base = testing::TempDir() + "mirrun_autoplay_script_" + std::to_string(getpid());
    const std::string data = base + "_data", script = base + ".txt", dump = base + "_dump.json";
    {
        // The enclosing block closes the stream, so the script is written out before the binary
        // reads it.
        std::ofstream out(script);
        out << "dump " << dump << "\nquit\n";
    }
    ProcessResult r =
        RunMirrun({"--headless", "--seed", "7", "--data-dir", data, "--autoplay", "1", "--script", script});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("autoplay round 1:"), std::string::npos) << r.out;
    const nlohmann::json state = nlohmann::json::parse(Slurp(dump), nullptr, false);
    // Guards the indexing below, which needs a real object and not the discarded result of a
    // failed parse.
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["activeScene"], "Round");
    const std::string roundState = state["round"].value("state", "");
    // Either result will do: the test is about when the script runs, not how well the bot plays.
    EXPECT_TRUE(roundState == "Lose" || roundState == "Win") << roundState;
    std::filesystem::remove_all(data);
    std::remove(script.c_str());
    std::remove(dump.c_str());
}

namespace {

// The object called `name` shown on screen: it and every parent active.
bool ShownInDump(const nlohmann::json& node, const std::string& name) {
    if (!node.value("active", true)) return false;
    if (node.value("name", "") == name) return true;
    if (node.contains("children"))
        for (const nlohmann::json& c : node["children"])
            if (ShownInDump(c, name)) return true;
    return false;
}

}  // namespace

// The bot closes the first round's tutorial page as a player does, so the round it then plays has
// its pause button back (a bot round used to run without one).
TEST_F(MirrunProcessTest, AutoplayClosesTheTutorialPageBackToTheRoundsPauseButton) {
    const std::string base = testing::TempDir() + "mirrun_autoplay_pause_" + std::to_string(getpid());
    const std::string data = base + "_data", dump = base + "_dump.json";
    // The limit of 600 frames is meant to cut the run off during the bot's only round, so that the
    // dump catches the state "Play" and not a result.
    ProcessResult r = RunMirrun({"--headless", "--seed", "1", "--data-dir", data, "--autoplay", "1",
                                 "--frames", "600", "--dump", dump});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json state = nlohmann::json::parse(Slurp(dump), nullptr, false);
    ASSERT_TRUE(state.is_object());
    ASSERT_EQ(state["activeScene"], "Round");
    ASSERT_EQ(state["round"].value("state", ""), "Play") << "the bot is still playing its round";
    bool shown = false, tutorial = false;
    // The scene has several roots, so the answers are gathered over all of them before anything is
    // checked.
    for (const nlohmann::json& root : state["objects"]) {
        shown = shown || ShownInDump(root, "PauseButton");
        tutorial = tutorial || ShownInDump(root, "TutorialMenu");
    }
    EXPECT_TRUE(shown) << "the pause button is back after the tutorial page";
    EXPECT_FALSE(tutorial);
    std::filesystem::remove_all(data);
    std::remove(dump.c_str());
}

namespace {

// The text of the shown object called `name` ("" when none).
std::string ShownText(const nlohmann::json& node, const std::string& name) {
    if (!node.value("active", true)) return "";
    if (node.value("name", "") == name) return node.value("text", "");
    if (node.contains("children"))
        for (const nlohmann::json& c : node["children"])
            if (std::string t = ShownText(c, name); !t.empty()) return t;
    return "";
}

}  // namespace

// The win menu names the level in the player's language (it showed the English "Level 1" in every
// language).
TEST_F(MirrunProcessTest, TheWinMenuNamesTheLevelInTheGamesLanguage) {
    const std::string base = testing::TempDir() + "mirrun_win_language_" + std::to_string(getpid());
    const std::string data = base + "_data", script = base + ".txt", dump = base + "_dump.json";
    std::ofstream(script) << "wait 2\ndump " << dump << "\nquit\n";
    // LC_ALL comes first of the locale variables, whatever the machine sets.
    const char* saved = getenv("LC_ALL");
    // Keeps a copy, since the loop overwrites the variable. Afterwards the saved pointer serves
    // only to tell an unset variable from an empty one.
    const std::string before = saved ? saved : "";
    for (const auto& [locale, title] : {std::pair<const char*, const char*>{"ru_RU.UTF-8", "Уровень 1"},
                                        {"ja_JP.UTF-8", "レベル 1"},
                                        {"en_US.UTF-8", "Level 1"}}) {
        setenv("LC_ALL", locale, 1);
        // The bot's second round is a level round; the first seed whose level round it wins.
        nlohmann::json state = nlohmann::json::object();
        // The state starts as an empty object, so the nested defaults give "" and the first seed
        // always runs. Each pass then looks at the dump of the run before: if seed 3 wins, the
        // loop ends after three runs. The search starts again from seed 1 for each language.
        for (int seed = 1;
             seed <= 12 && state.value("round", nlohmann::json::object()).value("state", "") != "Win";
             ++seed) {
            // Clears saved data before every attempt, so nothing stored by an earlier seed or
            // language carries over into a run that should show level 1.
            std::filesystem::remove_all(data);
            ProcessResult r = RunMirrun({"--headless", "--seed", std::to_string(seed), "--data-dir", data,
                                         "--autoplay", "2", "--script", script});
            EXPECT_EQ(r.exitCode, 0) << r.err;
            state = nlohmann::json::parse(Slurp(dump), nullptr, false);
            // The loop condition calls value() on this, which throws on anything but an object.
            ASSERT_TRUE(state.is_object()) << locale;
        }
        // The loop ends on a win or after the twelfth seed; this tells the two apart before the
        // menu text is looked up.
        ASSERT_EQ(state["round"].value("state", ""), "Win")
            << locale << ": no seed of twelve won the level round";
        std::string shown;
        for (const nlohmann::json& root : state["objects"])
            if (shown.empty()) shown = ShownText(root, "LevelText");
        EXPECT_EQ(shown, title) << locale;
    }
    // Puts back even an empty value, and removes the variable only if it was not set before.
    if (saved)
        setenv("LC_ALL", before.c_str(), 1);
    else
        unsetenv("LC_ALL");
    std::filesystem::remove_all(data);
    std::remove(script.c_str());
    std::remove(dump.c_str());
}
