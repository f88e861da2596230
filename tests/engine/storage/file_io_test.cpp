#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/BinaryIO.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/StorageTestDir.h"

using namespace engine;
using storage_test::CountEntries;
using storage_test::ReadBytes;
using storage_test::TempDir;
using storage_test::WriteBytes;

TEST(FileIO, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    TempDir dir;
    std::string path = dir / "save.dat";
    ASSERT_TRUE(WriteFileAtomic(path, std::string("first version, quite long")));
    // The second text is shorter than the first (12 bytes against 25), so an overwrite in place
    // would leave a tail of the old text. The explicit length keeps the zero byte; built from the
    // bare literal, the string would end at "second".
    ASSERT_TRUE(WriteFileAtomic(path, std::string("second\0bytes", 12)));
    EXPECT_EQ(ReadBytes(path), std::string("second\0bytes", 12));
    // save.dat is the one entry expected, so a temporary file left beside it would raise the count
    // to 2.
    EXPECT_EQ(CountEntries(dir.Path()), 1);
}

TEST(FileIO, FailedWriteLogsAndLeavesWhatWasThere) {
    TempDir dir;
    LogCapture log;
    // No such folder: the temporary file cannot even be made.
    EXPECT_FALSE(WriteFileAtomic(dir / "missing/save.dat", "x"));
    EXPECT_TRUE(log.Contains("Storage.WriteFileAtomic"));

    // The rename over a non-empty folder fails after the bytes were written: the folder and its
    // content stay, the temporary file is removed.
    std::string target = dir / "occupied";
    std::filesystem::create_directories(target);
    WriteBytes(target + "/inside.txt", "keep me");
    // Cleared so that the next log check can be met only by the second failure, not by the message
    // of the first.
    log.Clear();
    EXPECT_FALSE(WriteFileAtomic(target, "new bytes"));
    EXPECT_TRUE(log.Contains("the old file is kept"));
    EXPECT_EQ(ReadBytes(target + "/inside.txt"), "keep me");
    // The one entry is the folder "occupied"; its content is not counted. This also shows that the
    // first failed write did not create "missing".
    EXPECT_EQ(CountEntries(dir.Path()), 1);
}

// What the browser mirrors: every finished write with its bytes, a file kept aside as a move, and
// nothing for a write that failed or for the temporary file a write goes through.
TEST(FileIO, TheObserverHearsOfFinishedWritesAndMovesOnly) {
    struct Recorder : StoredFileObserver {
        std::vector<std::string> heard;
        void Written(const std::string& path, std::string_view bytes) override {
            heard.push_back("write " + path + " " + std::string(bytes));
        }
        void Moved(const std::string& from, const std::string& to) override {
            heard.push_back("move " + from + " " + to);
        }
        void Removed(const std::string& path) override { heard.push_back("remove " + path); }
    } recorder;
    TempDir dir;
    SetStoredFileObserver(&recorder);
    std::string path = dir / "save.dat";
    ASSERT_TRUE(WriteFileAtomic(path, "v1"));
    {
        LogCapture quiet;
        EXPECT_FALSE(WriteFileAtomic(dir / "missing/save.dat", "lost"));
    }
    std::optional<std::string> bad;
    {
        LogCapture quiet;
        bad = KeepAsideBadFile(path);
    }
    ASSERT_TRUE(bad.has_value());
    NoteStoredFileRemoved(*bad);
    SetStoredFileObserver(nullptr);
    ASSERT_TRUE(WriteFileAtomic(path, "unheard"));
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"write " + path + " v1", "move " + path + " " + *bad,
                                                        "remove " + *bad}));
}

// A full or read-only disk fails every save: one line per file, not one per attempt, and one
// line when the file is written again.
TEST(FileIO, AFileThatKeepsFailingIsLoggedOnceUntilItIsWrittenAgain) {
    TempDir dir;
    const std::string folder = dir / "later";
    const std::string save = folder + "/save.dat", prefs = folder + "/prefs.json";
    LogCapture log;
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(WriteFileAtomic(save, "x"));
        EXPECT_FALSE(WriteFileAtomic(prefs, "x"));
    }
    EXPECT_EQ(log.Count("Storage.WriteFileAtomic"), 2u);
    EXPECT_EQ(log.Count("save.dat"), 1u);
    EXPECT_TRUE(IsWriteFailing(save));

    std::filesystem::create_directories(folder);
    EXPECT_TRUE(WriteFileAtomic(save, "y"));
    EXPECT_EQ(log.Count(save + " is written again"), 1u);
    EXPECT_FALSE(IsWriteFailing(save));
    EXPECT_TRUE(IsWriteFailing(prefs)) << "each file heals with its own write";
    EXPECT_TRUE(WriteFileAtomic(save, "z"));
    EXPECT_EQ(log.Count(save + " is written again"), 1u);

    // A new run of failures is told again.
    std::filesystem::remove_all(folder);
    log.Clear();
    EXPECT_FALSE(WriteFileAtomic(save, "x"));
    EXPECT_EQ(log.Count("save.dat"), 1u);
}

TEST(FileIO, ReadWholeFileReportsMissingTooLargeAndNotAFile) {
    TempDir dir;
    WriteBytes(dir / "ten.bin", "0123456789");

    // The limit is inclusive: 10 bytes pass with a limit of 10, while the same file with a limit
    // of 9 is TooLarge below and hands back no bytes, not even the first 9.
    FileReadResult ok = ReadWholeFile(dir / "ten.bin", 10);
    EXPECT_EQ(ok.status, FileReadStatus::Ok);
    EXPECT_EQ(ok.bytes, "0123456789");

    LogCapture log;
    EXPECT_EQ(ReadWholeFile(dir / "none.bin").status, FileReadStatus::Missing);
    EXPECT_TRUE(log.Lines().empty()) << "a missing file is not worth a log line";
    FileReadResult big = ReadWholeFile(dir / "ten.bin", 9);
    EXPECT_EQ(big.status, FileReadStatus::TooLarge);
    EXPECT_TRUE(big.bytes.empty());
    // A folder exists but cannot be read as a file, so it is CannotOpen. A path that runs through
    // a regular file, as in the next check, names nothing that could exist and counts as Missing.
    EXPECT_EQ(ReadWholeFile(dir.Path()).status, FileReadStatus::CannotOpen);
    EXPECT_EQ(ReadWholeFile(dir / "ten.bin/below").status, FileReadStatus::Missing);
}

// Each bad start keeps its own copy: the first one (most likely the player's original data) is
// never overwritten by a later bad start; when every generation is taken the last one is reused.
TEST(FileIO, KeepAsideKeepsSeveralGenerationsOfTheBadFile) {
    TempDir dir;
    std::string path = dir / "LevelsProgressData.json";
    EXPECT_FALSE(KeepAsideBadFile(path));  // nothing to move

    // Two rounds more than there are generations, to reach the reuse of the last name. With 3
    // generations, for example, rounds 0 to 4 would use the indexes 0, 1, 2, 2, 2, leaving "bad
    // 0", "bad 1" and "bad 4" on disk.
    for (int i = 0; i < kBadFileGenerations + 2; ++i) {
        SCOPED_TRACE(i);
        WriteBytes(path, "bad " + std::to_string(i));
        // A new capture in each round, so the message found must name the copy made in this round.
        LogCapture log;
        std::optional<std::string> kept = KeepAsideBadFile(path);
        // An ASSERT, because the lines below dereference the optional.
        ASSERT_TRUE(kept);
        EXPECT_EQ(*kept, BadFilePath(path, std::min(i, kBadFileGenerations - 1)));
        EXPECT_TRUE(log.Contains("kept as " + *kept));
        EXPECT_FALSE(FileExists(path));
    }
    // The first generation has no number in its name; later ones append their index.
    EXPECT_EQ(BadFilePath(path), path + ".bad");
    EXPECT_EQ(BadFilePath(path, 2), path + ".bad.2");
    EXPECT_EQ(ReadBytes(BadFilePath(path)), "bad 0");
    EXPECT_EQ(ReadBytes(BadFilePath(path, 1)), "bad 1");
    EXPECT_EQ(ReadBytes(BadFilePath(path, kBadFileGenerations - 1)),
              "bad " + std::to_string(kBadFileGenerations + 1));
    // The original path was moved away in the last round too, so what remains is one file per
    // generation.
    EXPECT_EQ(CountEntries(dir.Path()), kBadFileGenerations);
}

// Something other than a regular file in the file's place is not moved, and the log says so
// instead of naming a copy that does not exist.
TEST(FileIO, KeepAsideLeavesFoldersAndFifosWhereTheyAre) {
    TempDir dir;
    const std::string folder = dir / "prefs.json";
    ASSERT_TRUE(CreateDirectories(folder));
    const std::string fifo = dir / "ResourcesSave.dat";
    // Opening a FIFO for reading normally waits until a writer appears. ReadWholeFile has to turn
    // it down without such a wait, or this test would hang instead of failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {folder, fifo}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_FALSE(KeepAsideBadFile(path));
        EXPECT_TRUE(log.Contains("not a regular file"));
        EXPECT_FALSE(log.Contains("kept as"));
        EXPECT_FALSE(std::filesystem::exists(BadFilePath(path)));
        // CannotOpen rather than Missing also proves that the folder or FIFO is still in its place
        // after KeepAsideBadFile.
        EXPECT_EQ(ReadWholeFile(path).status, FileReadStatus::CannotOpen);
    }
}

// Temporary files of writes cut off in an earlier run go; those of this process, of a running
// process and files that only look alike stay.
TEST(FileIO, StaleTemporaryFilesAreRemoved) {
    TempDir dir;
    const std::string own = std::to_string(::getpid());
    // The parent serves as a process that is certainly another one than this and normally still
    // running, so its temporary file may be in use.
    const std::string parent = std::to_string(::getppid());
    // The process numbers here are higher than any that Linux gives out, so no running process can
    // own these files, whatever else the machine is doing.
    const std::vector<std::string> stale = {"ResourcesSave.dat.tmp-999999999-0",
                                            "prefs.json.tmp-999999998-17"};
    // The last three miss the pattern in one way each: letters where the process number belongs,
    // no second number, and no file name in front of ".tmp-".
    const std::vector<std::string> kept = {"ResourcesSave.dat",
                                           "prefs.json.tmp-" + own + "-3",
                                           "prefs.json.tmp-" + parent + "-1",
                                           "notes.tmp-abc-1",
                                           "notes.tmp-12",
                                           ".tmp-5-5"};
    for (const auto& n : stale) WriteBytes(dir / n, "x");
    for (const auto& n : kept) WriteBytes(dir / n, "x");
    LogCapture log;
    // The result is the number of files removed. A folder that does not exist gives 0, as the last
    // check shows, so a first start needs no special case.
    EXPECT_EQ(RemoveStaleTempFiles(dir.Path()), 2);
    EXPECT_TRUE(log.Contains("removed 2 files"));
    for (const auto& n : stale) EXPECT_FALSE(std::filesystem::exists(dir / n)) << n;
    for (const auto& n : kept) EXPECT_TRUE(std::filesystem::exists(dir / n)) << n;
    EXPECT_EQ(RemoveStaleTempFiles(dir / "no such folder"), 0);
}

// A kill in the middle of a write leaves "<name>.tmp-<pid>-<n>"; the next start removes those of
// other processes and nothing else.
TEST(FileIO, StaleTemporaryFilesOfOtherProcessesAreRemoved) {
    TempDir dir;
    const std::string mine = "prefs.json.tmp-" + std::to_string(::getpid()) + "-0";
    const std::vector<std::string> stale = {"prefs.json.tmp-999999997-0", "ResourcesSave.dat.tmp-4194304-17"};
    // Near misses of the pattern: a part is absent, empty or not a number, or text follows the
    // last number as in "notes.tmp-1-2.txt". The match therefore has to cover the name to its end.
    const std::vector<std::string> kept = {
        "prefs.json", "x.tmp", "x.tmp-", "x.tmp-12", "x.tmp-1-", "x.tmp-a-1", "notes.tmp-1-2.txt", mine};
    for (const auto& n : stale) WriteBytes(dir / n, "half");
    for (const auto& n : kept) WriteBytes(dir / n, "keep");
    LogCapture log;
    EXPECT_EQ(RemoveStaleTempFiles(dir.Path()), int(stale.size()));
    EXPECT_TRUE(log.Contains("removed 2 files"));
    for (const auto& n : stale) EXPECT_FALSE(std::filesystem::exists(dir / n)) << n;
    for (const auto& n : kept) EXPECT_TRUE(std::filesystem::exists(dir / n)) << n;
    EXPECT_EQ(RemoveStaleTempFiles(dir / "no such folder"), 0);
}

TEST(FileIO, ByteOrderMarkHelpersRoundTripAnyText) {
    EXPECT_EQ(StripUtf8Bom("\xEF\xBB\xBF{}"), "{}");
    EXPECT_EQ(StripUtf8Bom("{}"), "{}");
    EXPECT_EQ(StripUtf8Bom("\xEF\xBB"), "\xEF\xBB");  // a partial mark is text
    EXPECT_EQ(StripUtf8Bom("\xEF\xBB\xBF"), "");
    // The third text already begins with a mark. WithUtf8Bom must still add one and StripUtf8Bom
    // must take off just one, otherwise "abc" would come back without its own mark. That literal
    // is split in two because a, b and c are hex digits and would be read as part of the \xBF
    // escape.
    for (std::string text : {std::string(), std::string("abc"),
                             std::string("\xEF\xBB\xBF"
                                         "abc")}) {
        std::string stored = WithUtf8Bom(text);
        EXPECT_TRUE(HasUtf8Bom(stored));
        EXPECT_EQ(StripUtf8Bom(stored), text);
    }
}

TEST(FileIO, Utf8Validation) {
    struct Case {
        std::string text;
        bool valid;
    };
    // The bad sequences fail for different reasons, so a decoder that only counts continuation
    // bytes would not pass. C0 AF would decode to 2F, a plain slash that must be written in one
    // byte; ED A0 80 gives U+D800; F4 90 80 80 gives U+110000; E2 announces three bytes but two
    // are there.
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {"\xD0\x9F\xD1\x80\xD0\xB8", true},  // Cyrillic
        {"\xF0\x9F\x98\x80", true},          // U+1F600
        {"\xC0\xAF", false},                 // overlong
        {"\xED\xA0\x80", false},             // surrogate
        {"\xF4\x90\x80\x80", false},         // above U+10FFFF
        {"\xE2\x82", false},                 // truncated
        {"\x80", false},                     // lone continuation byte
        {"\xFF", false},
    };
    // PrintToString escapes the bytes, so a failure message stays readable for text that is not
    // valid UTF-8.
    for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
}

TEST(FileIO, Crc32MatchesTheStandardCheckValue) {
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32(""), 0u);
    // The second argument carries the checksum of the bytes before, so data can be summed in
    // pieces: "1234" and then "56789" gives the same value as the nine digits at once.
    EXPECT_EQ(Crc32("56789", Crc32("1234")), 0xCBF43926u);
}

TEST(BinaryIO, RoundTripsLittleEndianValues) {
    BinaryWriter w;
    w.WriteU16(0x0102);
    w.WriteU32(0x03040506);
    w.WriteF64(-0.1);
    w.WriteString32("héllo");
    // Looks at the raw bytes because a round trip alone would also pass if writer and reader
    // shared the wrong byte order. 0x0102 must be stored as 02 01, with nothing in front of it.
    EXPECT_EQ(w.Bytes().substr(0, 2), std::string("\x02\x01", 2));

    BinaryReader r(w.Bytes());
    uint16_t a = 0;
    uint32_t b = 0;
    double d = 0;
    std::string s;
    // The reads must follow the order of the writes. The && stops at the first failure, and ASSERT
    // keeps the checks below from comparing values that were never read.
    ASSERT_TRUE(r.ReadU16(a) && r.ReadU32(b) && r.ReadF64(d) && r.ReadString32(s));
    EXPECT_EQ(a, 0x0102);
    EXPECT_EQ(b, 0x03040506u);
    EXPECT_EQ(d, -0.1);
    EXPECT_EQ(s, "héllo");
    // The four reads must use up the buffer exactly; a wrong width in one of them would leave
    // bytes over or run short.
    EXPECT_TRUE(r.AtEnd());
}

TEST(BinaryIO, ReaderRefusesLengthsAndCountsBeyondItsInputAndStaysFailed) {
    BinaryWriter w;
    w.WriteU32(2'000'000'000u);  // a length or count far beyond the input
    w.WriteU32(7);
    {
        BinaryReader r(w.Bytes());
        std::string s;
        // The first four bytes are taken as a length of 2,000,000,000 while four bytes follow. The
        // next ReadU32 is refused because of the earlier failure, so a caller may check once after
        // a run of reads.
        EXPECT_FALSE(r.ReadString32(s));
        EXPECT_TRUE(r.Failed());
        uint32_t later = 0;
        EXPECT_FALSE(r.ReadU32(later)) << "a failed reader stays failed";
    }
    {
        BinaryReader r(w.Bytes());
        uint32_t count = 0;
        // A count is checked against the input as well, before a caller could reserve room for two
        // billion elements.
        EXPECT_FALSE(r.ReadCount32(count, 12));
    }
    {
        BinaryReader r(w.Bytes());
        std::string s;
        uint32_t skip = 0;
        // Steps over the large value, so that the 7 behind it is what ReadString32 takes as the
        // length.
        ASSERT_TRUE(r.ReadU32(skip));
        EXPECT_FALSE(r.ReadString32(s, 3)) << "7 bytes exceed the caller's maximum of 3";
    }
    BinaryReader empty("");
    double d = 0;
    EXPECT_FALSE(empty.ReadF64(d));
}
