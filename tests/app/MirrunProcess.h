#pragma once
// Runs the game binary that sits next to the test executable, as a player or a CI job starts it,
// and collects its exit code, stdout and stderr.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace mirrun_test {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string MirrunPath() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path() / "mirrun").string();
}

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// With `signal`, sends it to the process `signalAfterMs` milliseconds after the start.
inline ProcessResult RunMirrun(const std::vector<std::string>& args, int signal = 0, int signalAfterMs = 0) {
    ProcessResult r;
    // Unique per test process: ctest runs the tests of this file side by side.
    static int runs = 0;
    const std::string stem =
        testing::TempDir() + "mirrun_" + std::to_string(getpid()) + "_" + std::to_string(++runs);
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
        if (signal != 0) {
            usleep(useconds_t(signalAfterMs) * 1000);
            kill(pid, signal);
        }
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

}  // namespace mirrun_test
