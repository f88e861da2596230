/*
 * Runs the level-progress store against real files in a test folder and checks the bytes on disk
 * as well as the record in memory. The usual path is to prepare a file, load it, change the
 * record, save, and read the result with a second store, so that nothing can come from the first
 * one's memory. Load has to come first, and its outcome governs later writes: a damaged file is
 * copied aside before it is replaced, while one that cannot be opened or kept aside is not written
 * at all. Changes reach the disk through Save or through SaveIfDue, which takes the current time
 * from its caller and limits how often it writes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/SaveTestFolder.h"
#include "core/persistence/LevelsProgressStore.h"
#include "engine/base/Log.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/StorageNotice.h"

using namespace tavik;
using core_test::ReadBytes;
using core_test::WriteBytes;

namespace {

// Names the two files the tests look at: the progress file and the first copy kept aside. A second
// bad file goes to ".bad.1", so a test that expects BadPath to hold new bytes must see that the
// name is free.
struct LevelsProgressTest : core_test::SaveFolderTest {
    std::string FilePath() const { return InFolder("LevelsProgressData.json"); }
    std::string BadPath() const { return FilePath() + ".bad"; }
};

}  // namespace

TEST_F(LevelsProgressTest, FirstStartHasNoProgressAndNoFileUntilTheFirstSave) {
    LevelsProgressStore store;
    engine::LogCapture log;
    EXPECT_EQ(store.Load(), LoadStatus::Missing);
    EXPECT_TRUE(log.Lines().empty());
    // An absent level matches no type, not even None, so "no entry" and "an entry of type None"
    // are different answers. Asking must not add entries either: the file saved below still has an
    // empty list.
    for (int level : {0, 1, 7, 1000})
        for (auto type : {LevelProgressType::None, LevelProgressType::Started, LevelProgressType::Done})
            EXPECT_FALSE(store.IsExistProgress(level, type));
    EXPECT_FALSE(Exists("LevelsProgressData.json"));
    ASSERT_TRUE(store.Save());
    // The exact bytes are pinned: a byte-order mark, then compact JSON without spaces.
    EXPECT_EQ(ReadBytes(FilePath()), "\xEF\xBB\xBF{\"Levels\":[]}");
    LevelsProgressStore again;
    EXPECT_EQ(again.Load(), LoadStatus::Ok);
    EXPECT_TRUE(again.GetData()->Levels.empty());
}

TEST_F(LevelsProgressTest, ResetOfANewLevelWritesTwiceAndLeavesOneResetEntry) {
    LevelsProgressStore store;
    store.Load();
    std::vector<std::string> filesAtSave;
    // The event comes before the write, so each call records what the previous save left on disk.
    engine::Connection c = store.OnSaveBegin.Connect([&] { filesAtSave.push_back(ReadBytes(FilePath())); });
    store.ResetProgress(7);
    ASSERT_EQ(filesAtSave.size(), 2u) << "once for the new entry, once after the reset";
    // Index 1 is read as the second save begins and so shows the result of the first. The new
    // entry already looks like a reset one, which is why the final file has the same bytes.
    EXPECT_EQ(filesAtSave[1], "\xEF\xBB\xBF{\"Levels\":[{\"l\":7,\"p\":0,\"pp\":0,\"c\":\"\"}]}");
    EXPECT_EQ(ReadBytes(FilePath()), "\xEF\xBB\xBF{\"Levels\":[{\"l\":7,\"p\":0,\"pp\":0,\"c\":\"\"}]}");
}

TEST_F(LevelsProgressTest, StartedStateAndAwkwardTextsRoundTrip) {
    // Mixes what JSON has to escape (quotes, backslash, line breaks, tab, a control character)
    // with letters outside ASCII. The space after \x01 is needed, as a hex escape takes in all the
    // hex digits that follow and would swallow the "e" of "end".
    const std::string text =
        "board: {\"cells\": [1, 2]}\nline two\r\n\ttab \\ back\\slash \xD0\x9F \u00e9 \x01 end";
    {
        // The inner block ends this store before the file is read back, so the values checked
        // below can come from nowhere but the disk.
        LevelsProgressStore store;
        store.Load();
        store.SetProgress(3, text, LevelProgressType::Started);
        store.SetProgress(4, "done", LevelProgressType::Done);
        ASSERT_TRUE(store.Save());  // what an application pause does
    }
    std::string stored = ReadBytes(FilePath());
    // Looks at the raw file: the text's own line breaks must appear as escapes, and compact
    // writing must not strip the spaces inside the text.
    EXPECT_EQ(stored.find("\n"), std::string::npos) << "compact: the line breaks are escaped";
    EXPECT_NE(stored.find("board: {\\\"cells\\\": [1, 2]}"), std::string::npos) << "spaces inside texts stay";

    LevelsProgressStore store;
    EXPECT_EQ(store.Load(), LoadStatus::Ok);
    EXPECT_TRUE(store.IsExistProgress(3, LevelProgressType::Started));
    // The type has to match exactly; a started level does not count as done.
    EXPECT_FALSE(store.IsExistProgress(3, LevelProgressType::Done));
    EXPECT_TRUE(store.IsExistProgress(4, LevelProgressType::Done));
    EXPECT_EQ(store.GetProgress(3, nullptr, false).CustomData(), text);
}

TEST_F(LevelsProgressTest, GetProgressWithADefaultAppendsItUnchanged) {
    LevelsProgressStore store;
    store.Load();
    LevelProgressData preset(99);
    preset.SetProgressType(LevelProgressType::Done);
    preset.SetCustomStr("x");
    // No entry exists for level 5, so the preset is appended as it is, and the entry returned for
    // level 5 carries the number 99. A caller who passes a default must number it correctly.
    LevelProgressData& entry = store.GetProgress(5, &preset, false);
    EXPECT_EQ(entry.LevelNumber(), 99) << "the default keeps its own level number";
    EXPECT_EQ(store.GetData()->Levels.size(), 1u);
    EXPECT_FALSE(Exists("LevelsProgressData.json")) << "withSave false";
    // Level 99 now exists, so the call finds it. withSave matters when an entry has to be added,
    // hence still no file.
    store.GetProgress(99, nullptr, true);
    EXPECT_FALSE(Exists("LevelsProgressData.json")) << "an existing entry is returned without saving";
}

TEST_F(LevelsProgressTest, EverySaveRaisesOnSaveBeginFirstAndItsChangesAreWritten) {
    LevelsProgressStore store;
    store.Load();
    int raised = 0;
    // The handler changes the record while a save is beginning, as a running game would hand over
    // its latest state. The store has to build the file's content after this event, or each save
    // would write the state of the one before.
    engine::Connection c = store.OnSaveBegin.Connect([&] {
        ++raised;
        store.SetProgress(1, "state " + std::to_string(raised), LevelProgressType::Started);
    });
    store.Save();
    store.Save();
    // A lower bound, one for each Save call: the handler itself touches a level that has no entry
    // at first, and adding an entry may save too. The last check uses whatever count was reached.
    EXPECT_GE(raised, 2);
    LevelsProgressStore reader;
    reader.Load();
    EXPECT_EQ(reader.GetProgress(1, nullptr, false).CustomData(), "state " + std::to_string(raised));
}

TEST_F(LevelsProgressTest, MissingMembersReadAsZeroAndEmpty) {
    WriteBytes(FilePath(), "\xEF\xBB\xBF{\"Levels\":[{\"l\":2},{\"p\":2,\"c\":\"t\"},{}]}");
    LevelsProgressStore store;
    EXPECT_EQ(store.Load(), LoadStatus::Ok);
    ASSERT_EQ(store.GetData()->Levels.size(), 3u);
    // The first entry gives a level number and nothing else, so it must equal a fresh entry for
    // level 2.
    EXPECT_EQ(store.GetData()->Levels[0], LevelProgressData(2));
    EXPECT_EQ(store.GetData()->Levels[1].p, 2);
    EXPECT_EQ(store.GetData()->Levels[1].c, "t");
    EXPECT_EQ(store.GetData()->Levels[2], LevelProgressData());
    // Left-out members are not damage, so nothing is kept aside.
    EXPECT_FALSE(std::filesystem::exists(BadPath()));
}

TEST_F(LevelsProgressTest, BadFilesAreKeptAsideAndWhatWasReadableIsKept) {
    struct Case {
        const char* what;
        std::string bytes;
        // Whether the original bytes must be found in the ".bad" file. This is independent of
        // entries: a file can be kept aside and still yield some.
        bool keptAside;
        size_t entries;  // entries taken over
    };
    // Texts with zero bytes are built with an explicit length, 7 and 6, as they would otherwise
    // end at the first zero. In the mixed list the bare 5 is dropped and levels 1 and 3 stay,
    // giving 2. Members that are no whole number, or like 4294967296 (2 to the power 32) do not
    // fit 32 bits, are not taken over, but their entry stays, giving 1. An unknown member also
    // counts as damage, since the next save would drop it.
    const Case cases[] = {
        {"empty", "", true, 0},
        {"byte-order mark only", "\xEF\xBB\xBF", true, 0},
        {"truncated", "\xEF\xBB\xBF{\"Levels\":[{\"l\":7,\"p\":1,\"pp\":0,\"c\":\"ab", true, 0},
        {"random bytes", std::string("\x93\x00\xFFq\x12\x80\xC3", 7), true, 0},
        {"an array", "[{\"l\":1}]", true, 0},
        {"a string", "\"Levels\"", true, 0},
        {"Levels of the wrong kind", "{\"Levels\":{\"l\":1}}", true, 0},
        {"UTF-16 text", std::string("\xFF\xFE{\0}\0", 6), true, 0},
        {"a number out of range", "{\"Levels\":[{\"l\":1e400}]}", true, 0},
        {"one bad entry among good ones", "{\"Levels\":[{\"l\":1,\"p\":2},5,{\"l\":3,\"p\":1}]}", true, 2},
        {"members of the wrong kind", "{\"Levels\":[{\"l\":4,\"p\":1.5,\"pp\":4294967296,\"c\":7}]}", true,
         1},
        // Without a readable level number the entry would pose as level 0: it is left out.
        {"a level number of the wrong kind", "{\"Levels\":[{\"l\":\"one\",\"p\":1},{\"l\":2.5},{\"l\":3}]}",
         true, 1},
        {"an unknown member", "{\"Levels\":[],\"version\":3}", true, 0},
        {"Levels null", "{\"Levels\":null}", false, 0},
        {"no Levels", "{}", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(FilePath(), c.bytes);
        // Frees the name, or this case's copy would go to the next one and the comparison would
        // read the bytes of the case before.
        std::filesystem::remove(BadPath());
        engine::LogCapture log;
        LevelsProgressStore store;
        store.Load();
        // Even a wholly unreadable file leaves a usable, empty record; the lines below dereference
        // it.
        ASSERT_TRUE(store.HasRecord());
        EXPECT_EQ(store.GetData()->Levels.size(), c.entries);
        EXPECT_EQ(std::filesystem::exists(BadPath()), c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(ReadBytes(BadPath()), c.bytes);
            EXPECT_TRUE(log.Contains("LevelsProgressData.json.bad"));
        }
        // Saving is allowed because the damaged bytes are already in the copy, and the file it
        // writes must load without complaint.
        ASSERT_TRUE(store.Save());
        LevelsProgressStore reread;
        EXPECT_EQ(reread.Load(), LoadStatus::Ok);
        EXPECT_EQ(*reread.GetData(), *store.GetData()) << "what was readable survives the next save";
    }
}

// Every file of the JSON parsing test suite, as a level-progress file: no crash, and either it is
// read cleanly or it is kept aside byte for byte; after a save the file always reads back.
TEST_F(LevelsProgressTest, JsonParsingSuiteCorpus) {
    const std::filesystem::path corpus(MIRRUN_JSON_CORPUS);
    // The path comes from the build, so a machine without the corpus skips the test instead of
    // failing it.
    if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(corpus))
        if (e.is_regular_file()) files.push_back(e.path());
    // Directory order is unspecified; sorting makes runs and their failures comparable.
    std::sort(files.begin(), files.end());
    // An empty folder would otherwise pass without testing anything.
    ASSERT_FALSE(files.empty());

    engine::LogCapture quiet;
    size_t keptAside = 0;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string bytes = ReadBytes(file.string());
        WriteBytes(FilePath(), bytes);
        std::filesystem::remove(BadPath());
        LevelsProgressStore store;
        LoadStatus status = store.Load();
        ASSERT_TRUE(store.HasRecord());
        // Any status but Ok must come with an exact copy of the input, so no file is half
        // understood without its bytes being kept.
        if (status == LoadStatus::Ok) {
            EXPECT_FALSE(std::filesystem::exists(BadPath()));
        } else {
            ++keptAside;
            EXPECT_EQ(ReadBytes(BadPath()), bytes);
        }
        // rfind with position 0 is a prefix test. Names starting with "n_" mark texts a JSON
        // parser must reject. The other groups are not held to a status, since valid JSON need not
        // have the shape of a progress file.
        if (file.filename().string().rfind("n_", 0) == 0) {
            EXPECT_NE(status, LoadStatus::Ok) << "not JSON";
        }
        ASSERT_TRUE(store.Save());
        LevelsProgressStore reread;
        EXPECT_EQ(reread.Load(), LoadStatus::Ok);
        EXPECT_EQ(*reread.GetData(), *store.GetData());
    }
    // Guards against a loader that accepts nearly everything, which the checks inside the loop
    // could partly miss.
    EXPECT_GT(keptAside, files.size() / 2);
}

// A partly readable file is kept aside and the salvaged entries are written at once, so a kill
// right after the start (before any pause or quit) loses none of them.
TEST_F(LevelsProgressTest, SalvagedEntriesReachTheDiskAtOnce) {
    const std::string bytes = "{\"Levels\":[{\"l\":1,\"p\":2},5,{\"l\":3,\"p\":1,\"c\":\"state\"}]}";
    WriteBytes(FilePath(), bytes);
    engine::LogCapture quiet;
    LevelsProgressStore store;
    // Partial means that entries 1 and 3 were taken over and the bare 5 was not.
    EXPECT_EQ(store.Load(), LoadStatus::Partial);
    // No save, no pause: the process dies here.
    LevelsProgressStore next;
    // Ok, not Partial: Load has already replaced the damaged file with a clean one holding the two
    // entries.
    EXPECT_EQ(next.Load(), LoadStatus::Ok);
    EXPECT_EQ(*next.GetData(), *store.GetData());
    EXPECT_TRUE(next.IsExistProgress(1, LevelProgressType::Done));
    EXPECT_TRUE(next.IsExistProgress(3, LevelProgressType::Started));
    EXPECT_EQ(ReadBytes(BadPath()), bytes);
    // A second bad start keeps the first bad copy.
    WriteBytes(FilePath(), "{\"Levels\":[7]}");
    LevelsProgressStore third;
    third.Load();
    // The copy from the first start must not be overwritten, as it may be the one place that still
    // holds what was lost; the new file takes the next name.
    EXPECT_EQ(ReadBytes(BadPath()), bytes);
    EXPECT_EQ(ReadBytes(FilePath() + ".bad.1"), "{\"Levels\":[7]}");
}

// A file that is there but cannot be opened is not damaged: untouched, never written.
TEST_F(LevelsProgressTest, AFileThatCannotBeOpenedIsLeftUntouched) {
    // A folder under the file's name exists but cannot be opened as a file, which gives this state
    // without changing access rights.
    std::filesystem::create_directories(FilePath());  // a folder in its place
    engine::LogCapture log;
    LevelsProgressStore store;
    EXPECT_EQ(store.Load(), LoadStatus::Inaccessible);
    EXPECT_EQ(log.Count("left untouched"), 1u);
    // Changes after such a load must not lead to a write, neither directly nor through the save
    // that a reset makes.
    store.SetProgress(2, "x", LevelProgressType::Started);
    store.ResetProgress(3);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.SaveIfDue(100.0));
    EXPECT_TRUE(std::filesystem::is_directory(FilePath()));
    EXPECT_FALSE(std::filesystem::exists(BadPath()));
}

// An unreadable file that cannot be kept aside (every ".bad" name taken by a folder) is never
// written over.
TEST_F(LevelsProgressTest, AnUnreadableFileThatCannotBeKeptAsideIsNeverWritten) {
    core_test::WriteBytes(FilePath(), "[not progress");
    // Occupies every name the store could use for a copy, from generation 0 up to the limit, so
    // keeping the file aside has to fail.
    for (int g = 0; g < engine::kBadFileGenerations; ++g)
        std::filesystem::create_directories(engine::BadFilePath(FilePath(), g));
    engine::LogCapture log;
    LevelsProgressStore store;
    EXPECT_EQ(store.Load(), LoadStatus::Unreadable);
    EXPECT_TRUE(log.Contains("could not be kept aside"));
    store.SetProgress(2, "x", LevelProgressType::Started);
    EXPECT_FALSE(store.Save());
    // The time is far past the one-second spacing, so the refusal comes from the state of the file
    // and not from the timing.
    EXPECT_FALSE(store.SaveIfDue(100.0));
    EXPECT_EQ(core_test::ReadBytes(FilePath()), "[not progress");
}

// A write that fails is reported once; the store waits for the next change to try again.
TEST_F(LevelsProgressTest, AFailedWriteIsReportedOnceAndTriedAgainAtTheNextChange) {
    // The notices are shared by the whole process, so they are cleared here and again at the end
    // to keep this test apart from the others.
    engine::StorageNotice::Reset();
    LevelsProgressStore store;
    ASSERT_EQ(store.Load(), LoadStatus::Missing);
    // Puts a plain file where the folder belongs, so creating the folder, and with it each write,
    // fails.
    core_test::WriteBytes(Folder(), "a file where the save folder should be");
    engine::LogCapture log;
    store.SetProgress(2, "a", LevelProgressType::Started);
    EXPECT_FALSE(store.SaveIfDue(1.0));
    EXPECT_TRUE(store.IsWriteFailing());
    // One line for the change and the due save together: a failure that lasts must not fill the
    // log or raise a notice on each attempt.
    EXPECT_EQ(log.Count("cannot create"), 1u);
    EXPECT_EQ(engine::StorageNotice::Reports().size(), 1u);

    // Clears the obstacle, so from here on a write could succeed; the next line shows that the
    // store does not find this out by trying on its own.
    std::filesystem::remove(Folder());
    EXPECT_FALSE(store.SaveIfDue(10.0)) << "no change since the failure: nothing is tried";
    store.SetProgress(3, "b", LevelProgressType::Started);
    EXPECT_TRUE(store.SaveIfDue(11.0));
    LevelsProgressStore fresh;
    ASSERT_EQ(fresh.Load(), LoadStatus::Ok);
    // Level 2 belongs to the write that failed. It stayed in memory and goes out together with
    // level 3.
    EXPECT_TRUE(fresh.IsExistProgress(2, LevelProgressType::Started));
    EXPECT_TRUE(fresh.IsExistProgress(3, LevelProgressType::Started));
    engine::StorageNotice::Reset();
}

// Before the record is loaded, reads, changes and resets are refused with a log line and the
// player's file is not touched (the resource store does the same).
TEST_F(LevelsProgressTest, UseBeforeLoadIsRefusedAndLeavesTheFileAlone) {
    const std::string bytes = "\xEF\xBB\xBF{\"Levels\":[{\"l\":4,\"p\":1,\"pp\":0,\"c\":\"mid-round\"}]}";
    WriteBytes(FilePath(), bytes);
    // Each use gets a store that was never loaded. The first one also writes through the reference
    // it is given, so a refused GetProgress still has to return something that can be written to
    // without reaching the record or the file.
    const std::function<void(LevelsProgressStore&)> uses[] = {
        [](LevelsProgressStore& s) { s.GetProgress(9).SetCustomStr("lost"); },
        [](LevelsProgressStore& s) { s.SetProgress(9, "lost", LevelProgressType::Done); },
        [](LevelsProgressStore& s) { s.ResetProgress(4); },
        [](LevelsProgressStore& s) { s.Save(); },
    };
    for (const auto& use : uses) {
        engine::LogCapture log;
        LevelsProgressStore store;
        use(store);
        // Either a refusal is logged or nothing is: a Save with no record has nothing to write and
        // may stay silent.
        EXPECT_TRUE(log.Contains("not loaded yet") || log.Lines().empty());
        // The use must not create a record on the quiet, as saving an empty one would wipe the
        // player's levels.
        EXPECT_FALSE(store.HasRecord());
        EXPECT_EQ(ReadBytes(FilePath()), bytes);
    }
    LevelsProgressStore store;
    store.Load();
    EXPECT_TRUE(store.IsExistProgress(4, LevelProgressType::Started));
}

// A change reaches the disk soon after it happened, at most once a second: a burst of changes
// is written together.
TEST_F(LevelsProgressTest, ChangesAreWrittenSoonAndBurstsTogether) {
    LevelsProgressStore store;
    store.Load();
    int saves = 0;
    engine::Connection counter = store.OnSaveBegin.Connect([&saves] { ++saves; });
    // Loads a separate store on each call, so it answers for the file and not for the store under
    // test.
    auto onDisk = [](int level) {
        LevelsProgressStore r;
        r.Load();
        return r.IsExistProgress(level, LevelProgressType::Started);
    };
    EXPECT_FALSE(store.SaveIfDue(0.0)) << "nothing to write";
    store.GetProgress(1);  // saves at once (a new entry)
    saves = 0;
    store.SetProgress(1, "a", LevelProgressType::Started);
    EXPECT_TRUE(store.SaveIfDue(10.0));
    EXPECT_TRUE(onDisk(1));
    // The entries are created beforehand, as adding one saves at once and would spoil both the
    // count and the timing below.
    store.GetProgress(2);
    store.GetProgress(3);
    saves = 0;
    store.SetProgress(2, "b", LevelProgressType::Started);
    // The last due write was at 10.0, so 10.4 and 10.9 are too early and 11.0, exactly one second
    // later, is accepted.
    EXPECT_FALSE(store.SaveIfDue(10.4));
    store.SetProgress(3, "c", LevelProgressType::Started);
    EXPECT_FALSE(store.SaveIfDue(10.9));
    EXPECT_FALSE(onDisk(2));
    EXPECT_TRUE(store.SaveIfDue(11.0));
    EXPECT_TRUE(onDisk(2));
    EXPECT_TRUE(onDisk(3));
    // Both changes went out in one write.
    EXPECT_EQ(saves, 1);
    // Time alone causes no write: the store also needs a change since the last one.
    EXPECT_FALSE(store.SaveIfDue(20.0)) << "nothing left to write";
}
