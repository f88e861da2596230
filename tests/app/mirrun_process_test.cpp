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
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string MirrunPath() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path() / "mirrun").string();
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

ProcessResult RunMirrun(const std::vector<std::string>& args) {
    ProcessResult r;
    // Unique per test process: ctest runs the tests of this file side by side.
    static int runs = 0;
    const std::string stem = testing::TempDir() + "mirrun_" + std::to_string(getpid()) + "_" + std::to_string(++runs);
    std::string outPath = stem + "_out.txt", errPath = stem + "_err.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string exe = MirrunPath();
    std::vector<char*> argv{exe.data()};
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), &files, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&files);
    r.out = Slurp(outPath);
    r.err = Slurp(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return r;
}

class MirrunProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(MirrunPath())) GTEST_SKIP() << "mirrun is not built next to the tests";
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

TEST_F(MirrunProcessTest, BadUsageIsOneLineAndExitCodeTwo) {
    std::string badScript = testing::TempDir() + "mirrun_bad_script_" + std::to_string(getpid()) + ".txt";
    std::ofstream(badScript) << "wait 1\ntap 10\n";
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    const Case cases[] = {
        {{"--no-such-option"}, "unknown option"},
        {{"--frames", "many"}, "--frames"},
        {{"--headless", "--script", badScript}, ":2: 'tap' needs two numbers"},
        {{"--headless", "--script", "/nonexistent/s.txt"}, "cannot read script"},
        {{"--headless", "--script", "/tmp"}, "not a readable file"},
        {{"--autoplay", "0"}, "--autoplay needs a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        ProcessResult r = RunMirrun(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.fragment), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    std::remove(badScript.c_str());
}

TEST_F(MirrunProcessTest, HelpExitsCleanly) {
    ProcessResult r = RunMirrun({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("--headless"), std::string::npos);
}

TEST_F(MirrunProcessTest, HeadlessRunWritesAPictureOfTheScene) {
    std::string shot = testing::TempDir() + "mirrun_e2e_" + std::to_string(getpid()) + ".png";
    std::string data = testing::TempDir() + "mirrun_e2e_data_" + std::to_string(getpid());
    ProcessResult r = RunMirrun({"--headless", "--frames", "120", "--seed", "5", "--data-dir", data, "--screenshot", shot});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    SDL_Surface* raw = IMG_Load(shot.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(s->w, 540);
    EXPECT_EQ(s->h, 960);
    std::set<Uint32> colours;
    for (int y = 0; y < s->h; y += 7)
        for (int x = 0; x < s->w; x += 7) colours.insert(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x]);
    EXPECT_GT(colours.size(), 10u);  // a scene, not a blank frame
    SDL_FreeSurface(s);
    SDL_FreeSurface(raw);
    std::remove(shot.c_str());
    std::filesystem::remove_all(data);
}

TEST_F(MirrunProcessTest, StatsReportTheFramesDrawnAndWhenTheMainMenuShowed) {
    std::string data = testing::TempDir() + "mirrun_stats_data_" + std::to_string(getpid());
    ProcessResult r = RunMirrun({"--headless", "--draw", "--stats", "--frames", "200", "--seed", "3", "--data-dir", data});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("stats: frames 199, drawn "), std::string::npos) << r.out;  // 199 frame-to-frame times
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
    for (std::string line; std::getline(out, line);)
        if (line.rfind("autoplay round ", 0) == 0) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_NE(lines[0].find("kind=endless"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("kind=level"), std::string::npos) << lines[1];
    for (const std::string& line : lines) {
        EXPECT_NE(line.find("views=ok"), std::string::npos) << line;
        EXPECT_EQ(line.find("refused="), std::string::npos) << line;
    }
    std::filesystem::remove_all(data);
}

TEST_F(MirrunProcessTest, WindowWithoutADisplaySaysSoAndPointsToHeadless) {
    unsetenv("SDL_VIDEODRIVER");
    std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
    std::string wayland = getenv("WAYLAND_DISPLAY") ? getenv("WAYLAND_DISPLAY") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    ProcessResult r = RunMirrun({"--frames", "1"});
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

}  // namespace
