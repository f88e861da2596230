// Crash safety of the save folder: the game autoplays rounds and runs a player's coin errands
// (--autoplay-coins: the daily wheel, the win's claim, hints bought with coins), so every start,
// round end, spin, claim and hint writes the resources save, level progress or preferences; it is
// killed with SIGKILL at random moments.
//
// After every kill each stored file that was ever readable must still read, and the resources
// save must hold no loss against a ledger: the values last read back from disk before the run,
// then every save the run printed ("autoplay ledger: saved ..."), then what the disk holds after the
// kill. From one to the next the counters (sessions, games played, level, best score) never go
// back, a spin is spent only in the same save as its prize, and coins go down only by a spend the
// bot announced before it acted. After the next start no temporary file of a cut-short write is
// left.
//
// MIRRUN_KILLS sets the number of kills (default 200), MIRRUN_KILL_SECONDS the time bound of the
// loop (default 150: the loop ends early and says so when it is reached).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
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

// Starts mirrun with `args`; its stdout goes to `out` (truncated), stderr nowhere.
pid_t Start(const std::vector<std::string>& args, const std::string& out = "/dev/null") {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    std::string exe = MirrunPath();
    std::vector<std::string> copy = args;
    std::vector<char*> argv{exe.data()};
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, exe.c_str(), &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// The resources of a save: id -> value.
using Values = std::map<std::string, double>;

double Get(const Values& v, const char* id) {
    auto it = v.find(id);
    return it == v.end() ? 0.0 : it->second;
}

// What a run printed, in order: the saves ("saved id=value ...") and the spends it announced
// ("spend coin=150 (HammerHint)") before it acted. A line cut by the kill is left out.
struct LedgerEntry {
    bool spend = false;
    double amount = 0;  // a spend's coins
    Values saved;
};

std::vector<LedgerEntry> ReadLedger(const std::string& path) {
    std::vector<LedgerEntry> entries;
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    const std::string prefix = "autoplay ledger: ";
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = text.substr(at, end - at);
        if (line.rfind(prefix, 0) != 0) continue;
        std::istringstream words(line.substr(prefix.size()));
        std::string kind, word;
        words >> kind;
        LedgerEntry e;
        e.spend = kind == "spend";
        while (words >> word) {
            const size_t eq = word.find('=');
            if (eq == std::string::npos) continue;
            const double value = std::strtod(word.c_str() + eq + 1, nullptr);
            if (e.spend)
                e.amount = value;
            else
                e.saved[word.substr(0, eq)] = value;
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

// Totals of what the checked steps did, for the closing line.
struct LedgerTotals {
    double earned = 0, spent = 0;
    int spins = 0, saves = 0;
};

// One step of the ledger, `from` to `to` (one save, or a save the kill kept from being printed):
// a loss is a counter that went back, a spin spent without its prize, or coins gone without an
// announced spend (which the step then uses up).
void CheckStep(const Values& from, const Values& to, std::vector<double>& spends, LedgerTotals& totals,
               const std::string& where) {
    for (const char* counter : {"sessions", "gamePlays", "level", "bestScore"})
        EXPECT_GE(Get(to, counter), Get(from, counter)) << counter << " went back " << where;
    const double coinFrom = Get(from, "coin"), coinTo = Get(to, "coin");
    if (to.count("spin") && from.count("spin") && Get(to, "spin") < Get(from, "spin")) {
        EXPECT_EQ(Get(to, "spin"), Get(from, "spin") - 1) << where;
        EXPECT_GT(coinTo, coinFrom) << "a spin was spent without its prize " << where;
        ++totals.spins;
    }
    if (coinTo > coinFrom) totals.earned += coinTo - coinFrom;
    if (coinTo < coinFrom) {
        auto it = std::find(spends.begin(), spends.end(), coinFrom - coinTo);
        EXPECT_TRUE(it != spends.end()) << "coins lost: " << coinFrom << " -> " << coinTo << " " << where;
        if (it != spends.end()) spends.erase(it);
        totals.spent += coinFrom - coinTo;
    }
}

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

    // The stored files, each as the reader found it: a file once readable must stay so.
    struct Files {
        tavik::LoadStatus resources = tavik::LoadStatus::Missing, progress = tavik::LoadStatus::Missing;
        bool prefs = false, deviceId = false;
        Values values;  // the resources save
    };

    // Every stored file reads (and those readable in `last` are not missing now); the values of
    // the resources save come back in `now`.
    void ExpectEveryFileReads(const Files& last, Files& now) {
        const std::string saves = tavik::SaveHelper::GetSaveFolder();
        engine::LogCapture quiet;
        tavik::ResourcesStore resources;
        now.resources = resources.Load();
        EXPECT_TRUE(now.resources == tavik::LoadStatus::Ok || now.resources == tavik::LoadStatus::Missing)
            << "the resources save is unreadable";
        now.values.clear();
        if (now.resources == tavik::LoadStatus::Ok)
            for (const auto& r : resources.GetUserData().Resources) now.values[r.Id] = r.Value;
        tavik::LevelsProgressStore progress;
        now.progress = progress.Load();
        EXPECT_TRUE(now.progress == tavik::LoadStatus::Ok || now.progress == tavik::LoadStatus::Missing)
            << "the level progress is unreadable";
        const std::string prefsPath = data + "/" + engine::Preferences::FileName;
        engine::PreferenceStore prefs(prefsPath);
        (void)prefs.HasKey("SettingsIsSound");
        EXPECT_FALSE(prefs.IsDirty()) << "the preferences lost entries";
        now.prefs = engine::FileExists(prefsPath);
        engine::FileReadResult id = engine::ReadWholeFile(data + "/device-id", 256);
        now.deviceId = id.status != engine::FileReadStatus::Missing;
        if (now.deviceId) {
            EXPECT_EQ(id.bytes.size(), 33u) << "the device id is cut";
        }
        if (last.resources == tavik::LoadStatus::Ok) {
            EXPECT_EQ(now.resources, tavik::LoadStatus::Ok) << "the resources save went missing";
        }
        if (last.progress == tavik::LoadStatus::Ok) {
            EXPECT_EQ(now.progress, tavik::LoadStatus::Ok) << "the level progress went missing";
        }
        if (last.prefs) {
            EXPECT_TRUE(now.prefs) << "the preferences went missing";
        }
        if (last.deviceId) {
            EXPECT_TRUE(now.deviceId) << "the device id went missing";
        }
        for (const std::string& folder : {data, saves})
            for (const auto& e : std::filesystem::directory_iterator(folder))
                EXPECT_NE(e.path().extension().string(), ".bad")
                    << e.path() << " was kept aside: a file did not read";
    }

    std::string data;
};

TEST_F(KillLoopTest, EveryKillLeavesReadableFilesAndNoCommittedValueIsLost) {
    const int64_t kills = EnvNumber("MIRRUN_KILLS", 200);
    const auto budget = std::chrono::seconds(EnvNumber("MIRRUN_KILL_SECONDS", 150));
    const auto begin = std::chrono::steady_clock::now();
    const std::string out = data + ".out";
    std::mt19937 rng(20261225);
    Files last;
    LedgerTotals totals;
    int64_t done = 0, tempFilesSeen = 0;
    for (; done < kills && std::chrono::steady_clock::now() - begin < budget; ++done) {
        pid_t pid = Start({"--headless", "--seed", std::to_string(done + 1), "--data-dir", data, "--autoplay",
                           "100000", "--autoplay-coins"},
                          out);
        ASSERT_GT(pid, 0) << "cannot start mirrun";
        // Mostly during the first rounds, now and then later in a run.
        int ms = std::uniform_int_distribution<int>(0, 9)(rng) == 0
                     ? std::uniform_int_distribution<int>(300, 1500)(rng)
                     : std::uniform_int_distribution<int>(1, 300)(rng);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the game ended on its own after " << ms << " ms (status " << status << ")";

        SCOPED_TRACE("kill " + std::to_string(done + 1) + " after " + std::to_string(ms) + " ms");
        tempFilesSeen +=
            int64_t(TempFilesIn(data).size() + TempFilesIn(tavik::SaveHelper::GetSaveFolder()).size());
        Files now;
        ExpectEveryFileReads(last, now);
        // The ledger: from the values read back before the run, through every save it printed, to
        // the disk after the kill (which may hold one save more than was printed).
        Values step = last.values;
        std::vector<double> spends;
        int saveNumber = 0;
        for (const LedgerEntry& e : ReadLedger(out)) {
            if (e.spend) {
                spends.push_back(e.amount);
                continue;
            }
            CheckStep(step, e.saved, spends, totals, "at save " + std::to_string(++saveNumber));
            step = e.saved;
            ++totals.saves;
        }
        if (now.values != step) CheckStep(step, now.values, spends, totals, "after the kill");
        last = now;
        if (HasFailure()) break;
    }
    // The next start clears what the kills left, and ends cleanly.
    pid_t pid = Start({"--headless", "--frames", "30", "--data-dir", data});
    ASSERT_GT(pid, 0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(TempFilesIn(data).empty());
    EXPECT_TRUE(TempFilesIn(tavik::SaveHelper::GetSaveFolder()).empty());
    Files final;
    ExpectEveryFileReads(last, final);
    EXPECT_GE(Get(final.values, "sessions"), Get(last.values, "sessions") + 1);
    // The loop must have had something to lose.
    if (done >= 20) {
        EXPECT_GT(totals.earned, 0) << "no coins were earned: the ledger checked nothing";
        EXPECT_GT(totals.spent, 0) << "no coins were spent";
        EXPECT_GT(totals.spins, 0) << "the wheel never turned";
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf(
        "kill loop: %lld kills in %.1f s (of %lld asked); sessions %g, level %g, coin %g; %d saves checked, "
        "%g coins earned, %g spent, %d spins; %lld temporary files left by kills\n",
        static_cast<long long>(done), seconds, static_cast<long long>(kills), Get(final.values, "sessions"),
        Get(final.values, "level"), Get(final.values, "coin"), totals.saves, totals.earned, totals.spent,
        totals.spins, static_cast<long long>(tempFilesSeen));
    if (done < kills) std::printf("kill loop: the time bound ended the loop early\n");
    std::remove(out.c_str());
}

}  // namespace
