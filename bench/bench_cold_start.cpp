// Cold start as a player meets it: a fresh `mirrun` process per sample, on an empty data folder,
// with the real level file and game configuration, headless and drawing every changed frame
// (--draw) as a window would. Timed from just before the process is started to
//  - its first frame drawn (the sample's time), and
//  - the main menu shown (main_menu_ms), whose fixed waits (the logo and the scene-change fades,
//    game time that a headless run does not wait out) are given apart as fixed_waits_s.
// The moments come from the child's `--stats` lines, which give them on the steady clock this
// process reads too. process_ms is the whole run (200 frames) to its exit. MIRRUN_BINARY in the
// environment runs another build of the game instead.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

int64_t SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string FreshDataFolder() {
    std::random_device rd;
    std::ostringstream name;
    name << "mirrun-bench-cold-" << std::hex << rd() << rd();
    auto path = std::filesystem::temp_directory_path() / name.str();
    std::filesystem::create_directories(path);
    return path.string();
}

// Runs the game and returns what it printed on stdout; empty on failure.
std::string RunGame(const std::vector<std::string>& args, int& status) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    if (rc == 0) {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
        waitpid(pid, &status, 0);
    }
    close(out[0]);
    return rc == 0 ? text : std::string();
}

// The steady-clock value in a "stats: <what> ... (steady clock N ns)" line, -1 if missing.
int64_t Moment(const std::string& text, const std::string& what, double* gameSeconds = nullptr) {
    size_t at = text.find("stats: " + what);
    if (at == std::string::npos) return -1;
    size_t clock = text.find("steady clock ", at);
    if (clock == std::string::npos) return -1;
    long long ns = -1;
    std::sscanf(text.c_str() + clock, "steady clock %lld ns", &ns);
    if (gameSeconds) {
        size_t game = text.find("after ", clock);
        if (game != std::string::npos)
            std::sscanf(text.c_str() + game, "after %lf s of game time", gameSeconds);
    }
    return ns;
}

// The game built with this benchmark, or MIRRUN_BINARY from the environment (to compare builds).
std::string Binary() {
    const char* other = std::getenv("MIRRUN_BINARY");
    return other && *other ? other : MIRRUN_BINARY;
}

void BM_ColdStart(benchmark::State& state) {
    double firstSum = 0.0, menuSum = 0.0, waits = 0.0, processSum = 0.0;
    int samples = 0;
    for (auto _ : state) {
        std::string dataDir = FreshDataFolder();
        int status = 0;
        const int64_t start = SteadyNs();
        std::string out = RunGame({Binary(), "--headless", "--draw", "--stats", "--frames", "200", "--seed",
                                   "1", "--data-dir", dataDir},
                                  status);
        const int64_t end = SteadyNs();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        double game = 0.0;
        const int64_t first = Moment(out, "first frame");
        const int64_t menu = Moment(out, "main menu", &game);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || first < 0 || menu < 0) {
            state.SkipWithError("the game did not run to its main menu");
            break;
        }
        state.SetIterationTime(double(first - start) / 1e9);
        firstSum += double(first - start) / 1e6;
        menuSum += double(menu - start) / 1e6;
        processSum += double(end - start) / 1e6;
        waits = game;
        ++samples;
    }
    if (samples > 0) {
        state.counters["first_frame_ms"] = firstSum / samples;
        state.counters["main_menu_ms"] = menuSum / samples;
        state.counters["fixed_waits_s"] = waits;
        state.counters["process_ms"] = processSum / samples;
    }
}

BENCHMARK(BM_ColdStart)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
