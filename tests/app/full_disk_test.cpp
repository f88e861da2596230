// The game on a data folder that takes no writes: a full disk (a small tmpfs filled up) and a
// read-only folder. The game plays on, tells the player once that progress cannot be saved, logs
// one line per file, leaves every stored file as it was, and, once space comes back, saves the
// next change while it still runs.
//
// Filling a disk and making a folder read-only for root need a tmpfs of the test's own (mount);
// where mounting is not allowed, the read-only case falls back to file permissions for a user
// other than root, and the rest is skipped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "MirrunProcess.h"

namespace {

using mirrun_test::MirrunPath;
using mirrun_test::RunMirrun;
using mirrun_test::Slurp;

// The stored files of a data folder (preferences, resources save, level progress) and their bytes.
std::map<std::string, std::string> StoredFiles(const std::string& data) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(data, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == "prefs.json" || name == "ResourcesSave.dat" || name == "LevelsProgressData.json")
            files[it->path().string()] = Slurp(it->path().string());
    }
    return files;
}

size_t Count(const std::string& text, const std::string& fragment) {
    size_t n = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

// The failure lines of one file: a write or a temporary file of it that could not be made.
size_t FailureLines(const std::string& err, const std::string& path) {
    return Count(err, "cannot write " + path + ":") + Count(err, "cannot create " + path + ".tmp-");
}

class FullDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(MirrunPath())) GTEST_SKIP() << "mirrun is not built next to the tests";
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        base = testing::TempDir() + "mirrun_full_disk_" + std::to_string(getpid());
        disk = base + "/disk";
        std::filesystem::create_directories(disk);
        data = disk + "/data";
    }
    void TearDown() override {
        if (mounted) ::umount2(disk.c_str(), MNT_DETACH);
        std::error_code ec;
        std::filesystem::permissions(disk, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        if (std::filesystem::exists(data))
            for (const auto& e : std::filesystem::recursive_directory_iterator(data, ec))
                std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(base, ec);
    }

    bool MountTmpfs(const char* options) {
        mounted = ::mount("tmpfs", disk.c_str(), "tmpfs", 0, options) == 0;
        return mounted;
    }
    // A first start writes every stored file.
    void FirstStart() {
        mirrun_test::ProcessResult first = RunMirrun({"--headless", "--data-dir", data, "--autoplay", "1"});
        ASSERT_EQ(first.exitCode, 0) << first.err;
        ASSERT_EQ(StoredFiles(data).size(), 3u);
    }
    // What the dump at the end says of storage problems.
    nlohmann::json Storage(const std::string& dump) {
        nlohmann::json j = nlohmann::json::parse(Slurp(dump), nullptr, false);
        return j.is_object() && j.contains("storage") ? j["storage"] : nlohmann::json();
    }
    void ExpectToldOnce(const nlohmann::json& storage) {
        ASSERT_TRUE(storage.is_object());
        EXPECT_EQ(storage["shown"], nlohmann::json::array({"CannotWrite"}));
        bool resources = false;
        for (const auto& r : storage["reported"]) {
            EXPECT_EQ(r["problem"], "CannotWrite");
            resources = resources || r["file"] == "ResourcesSave.dat";
        }
        EXPECT_TRUE(resources) << storage.dump();
    }

    std::string base, disk, data;
    bool mounted = false;
};

TEST_F(FullDiskTest, AFullDiskIsToldOnceAndTheNextChangeIsSavedWhenSpaceComesBack) {
    if (!MountTmpfs("size=64k")) GTEST_SKIP() << "cannot mount a tmpfs here";
    FirstStart();
    const auto before = StoredFiles(data);
    {
        std::ofstream filler(disk + "/filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
        }
    }
    const std::string err = base + "/err.txt", dump = base + "/dump.json";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args = {MirrunPath(), "--headless", "--data-dir", data,
                                     "--autoplay", "100000",     "--dump",     dump};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    auto waitFor = [](auto condition) {
        for (int i = 0; i < 400 && !condition(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return condition();
    };
    const std::string save = data + "/com.tavik.mirrun/ResourcesSave.dat";
    EXPECT_TRUE(waitFor([&] { return FailureLines(Slurp(err), save) > 0; })) << Slurp(err);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // rounds go on meanwhile
    EXPECT_EQ(StoredFiles(data), before) << "a failed write leaves the old file";

    std::filesystem::remove(disk + "/filler");
    EXPECT_TRUE(waitFor([&] { return Slurp(save) != before.at(save); }))
        << "the next change after space came back is saved while the game runs";
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const std::string log = Slurp(err);
    EXPECT_EQ(FailureLines(log, save), 1u) << log;
    for (const auto& [path, bytes] : before) EXPECT_LE(FailureLines(log, path), 1u) << path << "\n" << log;
    EXPECT_EQ(Count(log, save + " is written again"), 1u);
    ExpectToldOnce(Storage(dump));
}

TEST_F(FullDiskTest, AReadOnlyFolderIsToldOnceAndNothingStoredIsLost) {
    const bool asRoot = ::geteuid() == 0;
    if (asRoot && !MountTmpfs("size=1m"))
        GTEST_SKIP() << "root without a tmpfs of its own cannot make a folder read-only";
    FirstStart();
    const auto before = StoredFiles(data);
    if (asRoot) {
        ASSERT_EQ(::mount("tmpfs", disk.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m"), 0);
    } else {
        for (const auto& e : std::filesystem::recursive_directory_iterator(data))
            if (e.is_directory())
                std::filesystem::permissions(e.path(), std::filesystem::perms::owner_write,
                                             std::filesystem::perm_options::remove);
        std::filesystem::permissions(data, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
    }
    const std::string dump = base + "/dump.json";
    mirrun_test::ProcessResult r =
        RunMirrun({"--headless", "--data-dir", data, "--autoplay", "3", "--dump", dump});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Count(r.out, "autoplay round "), 3u) << "the game plays on";
    EXPECT_EQ(StoredFiles(data), before);
    for (const auto& [path, bytes] : before)
        EXPECT_LE(FailureLines(r.err, path), 1u) << path << "\n" << r.err;
    ExpectToldOnce(Storage(dump));
}

}  // namespace
