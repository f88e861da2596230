// Crash safety of the save folder: the game autoplays rounds (each round end and each start
// writes the resources save, level progress and preferences) and is killed with SIGKILL at random
// moments. After every kill each stored file must read cleanly, and no counter may have gone
// backwards; after the next start no temporary file of a cut-short write is left.
//
// MIRRUN_KILLS sets the number of kills (default 200), MIRRUN_KILL_SECONDS the time bound of the
// loop (default 150: the loop ends early and says so when it is reached).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/persistence/LevelsProgressStore.h"
#include "core/persistence/ResourcesStore.h"
#include "core/persistence/SaveHelper.h"
#include "core/persistence/UserData.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Preferences.h"

// Starts the real game again and again on one data folder, kills it after a random delay, and
// reads the files it left through the game's own stores in this process. The folder is kept
// between kills, so each start has to cope with what the last kill left behind, and the counters
// read after one kill are the floor for the next. The fixture points this process at the same
// folder that the child gets as an argument. After the loop one short run ends by itself and must
// leave the folder tidy.
extern char** environ;

namespace {

// Unset, empty, zero, negative or partly numeric values all give the fallback: "50" is 50, while
// "50x" and "0" are ignored.
int64_t EnvNumber(const char* name, int64_t fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    long long n = std::strtoll(v, &end, 10);
    return (end && *end == '\0' && n > 0) ? n : fallback;
}

// Looks beside the test binary, so the working directory doesn't matter. If the link can't be
// read, the result is the bare relative name "mirrun".
std::string MirrunPath() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path() / "mirrun").string();
}

// Starts the game with its output discarded and returns its process id, or -1 on failure. The
// caller has to wait for the process, or it stays behind as a zombie.
pid_t Start(const std::vector<std::string>& args) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    std::string exe = MirrunPath();
    // posix_spawn wants pointers to writable characters. The copy owns them and must stay
    // unchanged until the call returns, as argv points into its strings.
    std::vector<std::string> copy = args;
    std::vector<char*> argv{exe.data()};
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn returns an error number and may leave pid unspecified when it fails, hence the
    // reset to -1. Passing environ hands the SDL driver settings from SetUp on to the game.
    if (posix_spawn(&pid, exe.c_str(), &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

struct Counters {
    double sessions = 0, level = 0, coin = 0, gamePlays = 0;
};

// A folder that doesn't exist gives an empty list, since the error code overload yields an end
// iterator instead of throwing.
std::vector<std::string> TempFilesIn(const std::string& folder) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().filename().string().find(".tmp-") != std::string::npos)
            found.push_back(e.path().string());
    return found;
}

class KillLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(MirrunPath())) GTEST_SKIP() << "mirrun is not built next to the tests";
        // Set in this process before any start, because the child inherits them: the game then
        // needs neither a display nor a sound device.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        data = testing::TempDir() + "mirrun_kills_" + std::to_string(getpid());
        // Process ids are reused, so a folder from an earlier run may still be there; its counters
        // would distort the first comparison.
        std::filesystem::remove_all(data);
        engine::Application::SetPersistentDataPath(data);
        engine::Application::SetIdentifier("com.tavik.mirrun");
    }
    // Also runs after a skip, when data is still empty and there is nothing to remove.
    void TearDown() override {
        engine::Preferences::Reset();
        engine::Application::Reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }

    // Every stored file reads; the counters of the resources save come back in `now`.
    void ExpectEveryFileReads(Counters& now) {
        const std::string saves = tavik::SaveHelper::GetSaveFolder();
        engine::LogCapture quiet;
        // A new store for each check, so the figures come from the disk and not from an earlier
        // load.
        tavik::ResourcesStore resources;
        tavik::LoadStatus rs = resources.Load();
        // Missing is accepted because a kill can come before the first save is written.
        EXPECT_TRUE(rs == tavik::LoadStatus::Ok || rs == tavik::LoadStatus::Missing)
            << "the resources save is unreadable";
        if (rs == tavik::LoadStatus::Ok) {
            // An id that isn't in the save leaves the caller's figure as it was.
            for (const auto& r : resources.GetUserData().Resources) {
                if (r.Id == "sessions")
                    now.sessions = r.Value;
                else if (r.Id == "level")
                    now.level = r.Value;
                else if (r.Id == "coin")
                    now.coin = r.Value;
                else if (r.Id == "gamePlays")
                    now.gamePlays = r.Value;
            }
        }
        tavik::LevelsProgressStore progress;
        tavik::LoadStatus ps = progress.Load();
        EXPECT_TRUE(ps == tavik::LoadStatus::Ok || ps == tavik::LoadStatus::Missing)
            << "the level progress is unreadable";
        engine::PreferenceStore prefs(data + "/" + engine::Preferences::FileName);
        (void)prefs.HasKey("SettingsIsSound");
        // Nothing is set through this store, so being dirty can only come from how it took in the
        // file.
        EXPECT_FALSE(prefs.IsDirty()) << "the preferences lost entries";
        // The file may not exist yet after an early kill, but once it does it must have its full
        // length.
        engine::FileReadResult id = engine::ReadWholeFile(data + "/device-id", 256);
        if (id.status != engine::FileReadStatus::Missing) {
            EXPECT_EQ(id.bytes.size(), 33u) << "the device id is cut";
        }
        // Comes after the reads, so that it also sees files put aside while they were being
        // checked, not just those from the game's own starts.
        for (const std::string& folder : {data, saves})
            for (const auto& e : std::filesystem::directory_iterator(folder))
                EXPECT_NE(e.path().extension().string(), ".bad")
                    << e.path() << " was kept aside: a file did not read";
    }

    std::string data;
};

TEST_F(KillLoopTest, EveryKillLeavesReadableFilesAndNoCounterGoesBack) {
    const int64_t kills = EnvNumber("MIRRUN_KILLS", 200);
    // The delays average about 225 ms, so 200 kills sleep for some 45 s, well inside the default
    // bound. The bound is tested before each start; a kill under way is finished.
    const auto budget = std::chrono::seconds(EnvNumber("MIRRUN_KILL_SECONDS", 150));
    const auto begin = std::chrono::steady_clock::now();
    // A fixed seed repeats the same delays from run to run, though where in its work the game is
    // hit still varies.
    std::mt19937 rng(20261225);
    Counters last;
    int64_t done = 0, tempFilesSeen = 0;
    for (; done < kills && std::chrono::steady_clock::now() - begin < budget; ++done) {
        // Each start plays with another seed (1, 2, 3 and so on), and is asked for far more rounds
        // than fit in the longest delay, so the kill comes first.
        pid_t pid = Start(
            {"--headless", "--seed", std::to_string(done + 1), "--data-dir", data, "--autoplay", "100000"});
        ASSERT_GT(pid, 0) << "cannot start mirrun";
        // Mostly during the first rounds, now and then later in a run.
        int ms = std::uniform_int_distribution<int>(0, 9)(rng) == 0
                     ? std::uniform_int_distribution<int>(300, 1500)(rng)
                     : std::uniform_int_distribution<int>(1, 300)(rng);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        ::kill(pid, SIGKILL);
        // Waiting makes sure the process is gone before its files are read; otherwise they could
        // still change under the checks.
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the game ended on its own after " << ms << " ms (status " << status << ")";

        SCOPED_TRACE("kill " + std::to_string(done + 1) + " after " + std::to_string(ms) + " ms");
        // Temporary files are expected at this point, so they are counted for the closing line and
        // not treated as a failure.
        tempFilesSeen +=
            int64_t(TempFilesIn(data).size() + TempFilesIn(tavik::SaveHelper::GetSaveFolder()).size());
        // Starts from the last figures, so when no save exists yet the comparisons below hold as
        // equal.
        Counters now = last;
        ExpectEveryFileReads(now);
        // A save in flight may be lost (the old file stays), but what was stored never goes back.
        EXPECT_GE(now.sessions, last.sessions);
        EXPECT_GE(now.level, last.level);
        EXPECT_GE(now.gamePlays, last.gamePlays);
        EXPECT_GE(now.coin, last.coin);
        last = now;
        // Later starts would work on the same damaged folder and bury the first failure under
        // repeats.
        if (HasFailure()) break;
    }
    // The next start clears what the kills left, and ends cleanly.
    pid_t pid = Start({"--headless", "--frames", "30", "--data-dir", data});
    ASSERT_GT(pid, 0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The exit status has a meaning only if the process ended normally, so that is tested first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(TempFilesIn(data).empty());
    EXPECT_TRUE(TempFilesIn(tavik::SaveHelper::GetSaveFolder()).empty());
    Counters final = last;
    ExpectEveryFileReads(final);
    // The last run starts a session and is left to store it: with 180 sessions after the final
    // kill, at least 181 must be read here.
    EXPECT_GE(final.sessions, last.sessions + 1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf(
        "kill loop: %lld kills in %.1f s (of %lld asked); sessions %g, level %g, coin %g; "
        "%lld temporary files left by kills\n",
        static_cast<long long>(done), seconds, static_cast<long long>(kills), final.sessions, final.level,
        final.coin, static_cast<long long>(tempFilesSeen));
    if (done < kills) std::printf("kill loop: the time bound ended the loop early\n");
}

}  // namespace
