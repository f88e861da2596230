/*
 * Checks a key-value store of ints, floats and strings kept in a JSON file, both through the
 * static Preferences calls and through PreferenceStore objects opened on a path. Setters change
 * memory only, Save or SaveIfDue carries the values to the file, and Reset forgets the memory so
 * that the next access loads the file again. Because loading happens on that first access, a test
 * that checks load messages creates its LogCapture before it. The static store, the data path and
 * the notice reports are shared by the whole process, so tests clear them around their work.
 */
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/StorageNotice.h"
#include "engine/storage/StorageTestDir.h"

using namespace engine;
using storage_test::ReadBytes;
using storage_test::TempDir;
using storage_test::WriteBytes;

namespace {

// GoogleTest builds a new fixture for each test, so each one works in its own folder. As a member,
// _dir exists before SetUp runs and goes only after TearDown, so the folder outlives the use of
// the store.
class PreferencesTest : public testing::Test {
protected:
    void SetUp() override {
        Application::SetPersistentDataPath(_dir.Path());
        // Drops values an earlier test left in the static store, so the first access here loads
        // from the new folder.
        Preferences::Reset();
    }
    void TearDown() override {
        Preferences::Reset();
        Application::Reset();
    }
    std::string FilePath() const { return _dir / "prefs.json"; }
    TempDir _dir;
};

}  // namespace

TEST_F(PreferencesTest, TypedValuesWithDefaultsAndKinds) {
    EXPECT_EQ(Preferences::GetInt("SettingsIsSound", 1), 1);
    EXPECT_EQ(Preferences::GetString("CurrentLanguage"), "");
    EXPECT_EQ(Preferences::GetString("CurrentLanguage", "English"), "English");
    EXPECT_FALSE(Preferences::HasKey("SettingsIsSound")) << "reading a default stores nothing";

    Preferences::SetInt("SettingsIsSound", 0);
    Preferences::SetFloat("volume", 0.25f);
    Preferences::SetString("SpinDateKey", "01.02.2026");
    EXPECT_EQ(Preferences::GetInt("SettingsIsSound", 1), 0);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Preferences::GetString("SpinDateKey"), "01.02.2026");

    // A key holds one kind; reading it as another gives the default.
    EXPECT_EQ(Preferences::GetInt("SpinDateKey", 9), 9);
    EXPECT_EQ(Preferences::GetString("SettingsIsSound", "d"), "d");
    // Setting a key with another kind replaces the old entry: the int 0 stored above is gone, so
    // the read below gives its default 5 and not 0.
    Preferences::SetString("SettingsIsSound", "now a text");
    EXPECT_EQ(Preferences::GetInt("SettingsIsSound", 5), 5);

    Preferences::DeleteKey("volume");
    EXPECT_FALSE(Preferences::HasKey("volume"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("SpinDateKey"));
}

TEST_F(PreferencesTest, NothingIsWrittenBeforeSaveAndSaveRoundTrips) {
    Preferences::SetInt("SettingsIsMusic", 0);
    // The smallest 32-bit int, written as a subtraction because 2147483648 alone does not fit an
    // int.
    Preferences::SetInt("big", -2147483647 - 1);
    // One third has no finite decimal form, so the exact comparison after the reload holds only if
    // the file keeps enough digits to give back the same float.
    Preferences::SetFloat("f", 1.0f / 3.0f);
    Preferences::SetString("CurrentLanguage", "Russian");
    Preferences::SetString("quote", "a \"b\"\nc\td \xD0\x9F");
    EXPECT_FALSE(FileExists(FilePath()));

    ASSERT_TRUE(Preferences::Save());
    EXPECT_TRUE(FileExists(FilePath()));
    Preferences::Reset();  // as after a restart
    EXPECT_EQ(Preferences::GetInt("SettingsIsMusic", 1), 0);
    EXPECT_EQ(Preferences::GetInt("big"), -2147483647 - 1);
    EXPECT_EQ(Preferences::GetFloat("f"), 1.0f / 3.0f);
    EXPECT_EQ(Preferences::GetString("CurrentLanguage"), "Russian");
    EXPECT_EQ(Preferences::GetString("quote"), "a \"b\"\nc\td \xD0\x9F");
    // The reads above loaded the file again, and loading alone must not mark the store as changed.
    EXPECT_FALSE(Preferences::Store().IsDirty());
}

TEST_F(PreferencesTest, NonFiniteFloatIsRefused) {
    LogCapture log;
    Preferences::SetFloat("f", 2.f);
    Preferences::SetFloat("f", std::nanf(""));
    EXPECT_EQ(Preferences::GetFloat("f"), 2.f);
    EXPECT_TRUE(log.Contains("Preferences.SetFloat"));
}

TEST_F(PreferencesTest, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    // The version has to be the number 1: a 2, the text "1" and a missing version are each
    // refused, although the "int" part is well formed. The random bytes carry an explicit length
    // of 11 because their first byte is zero, where a plain literal would end.
    const std::string cases[] = {
        "",
        "\xEF\xBB\xBF",
        "{\"version\":1,\"int\":{\"a\":1}",          // truncated
        std::string("\x00\xFF\x13\x37garbage", 11),  // random bytes
        "[1,2,3]",                                   // wrong shape
        "{\"version\":2,\"int\":{\"a\":1}}",         // another version
        "{\"version\":\"1\",\"int\":{\"a\":1}}",
        "{\"int\":{\"a\":1}}",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        WriteBytes(FilePath(), bytes);
        // Frees the first ".bad" name. With the previous round's copy still there, this round's
        // file would go to the next generation and the comparison below would read the wrong
        // bytes.
        std::filesystem::remove(BadFilePath(FilePath()));
        Preferences::Reset();
        LogCapture log;
        EXPECT_FALSE(Preferences::HasKey("a"));
        EXPECT_TRUE(log.Contains("Preferences.Load"));
        EXPECT_EQ(ReadBytes(BadFilePath(FilePath())), bytes);
        EXPECT_FALSE(FileExists(FilePath()));
        Preferences::SetInt("a", 2);
        ASSERT_TRUE(Preferences::Save());
        Preferences::Reset();
        EXPECT_EQ(Preferences::GetInt("a"), 2) << "a fresh file replaces the bad one";
    }
}

TEST_F(PreferencesTest, EntriesOfTheWrongKindAreDroppedAndTheRestKept) {
    // Five entries do not fit their section: 1.5 is not whole, 4294967296 is 2^32 and exceeds an
    // int, "x" is text among ints, null is no float, and 1 is no string. The leading byte order
    // mark does not hinder the load.
    const std::string bytes =
        "\xEF\xBB\xBF{\"version\":1,\"int\":{\"ok\":3,\"float\":1.5,\"huge\":4294967296,\"text\":\"x\"},"
        "\"float\":{\"f\":0.5,\"bad\":null},\"string\":{\"s\":\"t\",\"n\":1}}";
    WriteBytes(FilePath(), bytes);
    LogCapture log;
    EXPECT_EQ(Preferences::GetInt("ok"), 3);
    EXPECT_EQ(Preferences::GetFloat("f"), 0.5f);
    EXPECT_EQ(Preferences::GetString("s"), "t");
    for (const char* dropped : {"float", "huge", "text", "bad", "n"})
        EXPECT_FALSE(Preferences::HasKey(dropped));
    EXPECT_TRUE(log.Contains("5 entries"));
    EXPECT_EQ(ReadBytes(BadFilePath(FilePath())), bytes) << "the original stays beside";
    // The readable part is written at once: a kill right after the start loses none of it.
    EXPECT_FALSE(Preferences::Store().IsDirty());
    Preferences::Reset();
    EXPECT_EQ(Preferences::GetInt("ok"), 3);
    EXPECT_EQ(Preferences::GetFloat("f"), 0.5f);
    EXPECT_EQ(Preferences::GetString("s"), "t");
}

TEST_F(PreferencesTest, StoreFollowsTheDataFolder) {
    Preferences::SetInt("a", 1);
    ASSERT_TRUE(Preferences::Save());
    TempDir other;
    // No Reset here: the store has to notice the changed path by itself, and on the way back it
    // finds the saved 1.
    Application::SetPersistentDataPath(other.Path());
    EXPECT_FALSE(Preferences::HasKey("a"));
    Application::SetPersistentDataPath(_dir.Path());
    EXPECT_EQ(Preferences::GetInt("a"), 1);
}

// A preference file that is there but cannot be opened (here a folder in its place) is left as
// it is and never written over.
TEST_F(PreferencesTest, AFileThatCannotBeOpenedIsLeftUntouched) {
    std::filesystem::create_directories(FilePath());
    Preferences::Reset();
    LogCapture log;
    Preferences::SetInt("music", 0);
    EXPECT_EQ(log.Count("left untouched"), 1u);
    EXPECT_EQ(Preferences::GetInt("music", 1), 0) << "the session runs on in memory";
    EXPECT_FALSE(Preferences::Save());
    // With a time this late, the one-second spacing between writes cannot be the reason for the
    // refusal.
    EXPECT_FALSE(Preferences::SaveIfDue(100.0));
    EXPECT_TRUE(std::filesystem::is_directory(FilePath()));
    EXPECT_FALSE(std::filesystem::exists(BadFilePath(FilePath())));
}

// An unreadable file that cannot be kept aside (every ".bad" name taken by a folder) is never
// written over.
TEST_F(PreferencesTest, AnUnreadableFileThatCannotBeKeptAsideIsNeverWritten) {
    WriteBytes(FilePath(), "{not json");
    // A file cannot be renamed over a folder, so even the last generation, which is otherwise
    // reused, is blocked.
    for (int g = 0; g < kBadFileGenerations; ++g)
        std::filesystem::create_directories(BadFilePath(FilePath(), g));
    Preferences::Reset();
    LogCapture log;
    Preferences::SetInt("music", 0);
    EXPECT_TRUE(log.Contains("could not be kept aside"));
    EXPECT_FALSE(Preferences::Save());
    EXPECT_FALSE(Preferences::SaveIfDue(100.0));
    EXPECT_EQ(ReadBytes(FilePath()), "{not json");
}

// A write that fails (here the folder cannot be made: a file stands in its place, as a read-only
// or full disk would refuse it) is reported once for the on-screen notice; the store does not try
// every second meanwhile but at the next change, which heals it once the disk takes writes again.
TEST_F(PreferencesTest, AFailedWriteIsReportedOnceAndTriedAgainAtTheNextChange) {
    const std::string folder = _dir / "blocked";
    WriteBytes(folder, "a file where the folder should be");
    PreferenceStore store(folder + "/prefs.json");
    // Reports outlive a single store, so older ones would spoil the count of one expected below.
    StorageNotice::Reset();
    LogCapture log;
    store.SetInt("sound", 0);
    EXPECT_FALSE(store.SaveIfDue(1.0));
    store.SetInt("music", 0);
    // The new change permits another attempt, which fails too but adds neither a log line nor a
    // report.
    EXPECT_FALSE(store.SaveIfDue(2.0));
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.IsWriteFailing());
    EXPECT_EQ(log.Count("cannot create"), 1u) << "one line for the folder, not one per attempt";
    ASSERT_EQ(StorageNotice::Reports().size(), 1u);
    EXPECT_EQ(StorageNotice::Reports()[0].problem, StorageProblem::CannotWrite);
    EXPECT_EQ(StorageNotice::Reports()[0].file, "prefs.json");

    std::filesystem::remove(folder);  // the disk takes writes again
    EXPECT_FALSE(store.SaveIfDue(10.0)) << "no change since the failure: nothing is tried";
    EXPECT_FALSE(std::filesystem::exists(folder + "/prefs.json"));
    store.SetInt("vibro", 1);
    EXPECT_TRUE(store.SaveIfDue(11.0));
    EXPECT_FALSE(store.IsWriteFailing());
    PreferenceStore fresh(folder + "/prefs.json");
    // Values set while writes failed stayed in memory and went out together with "vibro".
    EXPECT_EQ(fresh.GetInt("sound", -1), 0);
    EXPECT_EQ(fresh.GetInt("music", -1), 0);
    EXPECT_EQ(fresh.GetInt("vibro", -1), 1);
    // The successful write neither adds a report nor withdraws the earlier one.
    EXPECT_EQ(StorageNotice::Reports().size(), 1u);
    StorageNotice::Reset();
}

// A switch reaches the disk soon after it changed, at most once a second.
TEST_F(PreferencesTest, ChangesAreWrittenSoonAndBurstsTogether) {
    // Opens a second store on the same file for each query, so it sees what was written and not
    // the static store's memory; -1 means the key is not in the file yet.
    auto onDisk = [this](const char* key) {
        PreferenceStore fresh(FilePath());
        return fresh.GetInt(key, -1);
    };
    EXPECT_FALSE(Preferences::SaveIfDue(0.0));
    Preferences::SetInt("sound", 0);
    EXPECT_TRUE(Preferences::SaveIfDue(5.0));
    EXPECT_EQ(onDisk("sound"), 0);
    Preferences::SetInt("music", 0);
    EXPECT_FALSE(Preferences::SaveIfDue(5.5));
    Preferences::SetInt("vibro", 1);
    EXPECT_FALSE(Preferences::SaveIfDue(5.9));
    EXPECT_EQ(onDisk("music"), -1);
    // Exactly one second after the write at 5.0 is enough, and the refused calls at 5.5 and 5.9
    // did not push the time back. Both waiting changes go out in this one write.
    EXPECT_TRUE(Preferences::SaveIfDue(6.0));
    EXPECT_EQ(onDisk("music"), 0);
    EXPECT_EQ(onDisk("vibro"), 1);
    EXPECT_FALSE(Preferences::SaveIfDue(9.0)) << "nothing left to write";
}
