/*
 * Checks saving and loading against files on disk: paths are joined and placed, folders made and
 * removed, and text, JSON, binary records and pictures written and read back. The fixture tests
 * work below _root and look at each format from outside as well: they save through SaveHelper and
 * compare the raw bytes with ReadBytes, or plant bytes with WriteBytes and load those. Note is the
 * JSON sample, while Tally and OtherTally are binary ones. Some tests change process-wide
 * settings, such as the image codec or the working directory, so the order of steps inside them
 * matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/SaveTestFolder.h"
#include "core/persistence/SaveHelper.h"
#include "core/persistence/SaveHelperJson.h"
#include "engine/base/Log.h"

using namespace tavik;
using core_test::ReadBytes;
using core_test::WriteBytes;

namespace {

struct Note {
    std::string title;
    int count = 0;
};
// ordered_json keeps insertion order, so title comes before count in the file; the byte
// comparisons of saved notes depend on that.
void to_json(nlohmann::ordered_json& j, const Note& n) { j = {{"title", n.title}, {"count", n.count}}; }
// at() throws when a member is absent and get_to() throws when its type does not fit. Such a
// record comes out of LoadJson as nullopt with the status Unreadable.
void from_json(const nlohmann::ordered_json& j, Note& n) {
    j.at("title").get_to(n.title);
    j.at("count").get_to(n.count);
}

struct Tally {
    uint32_t value = 0;
};

}  // namespace

// A specialization has to stand in a namespace that encloses its template, so it cannot go inside
// the unnamed namespace with Tally.
template <>
struct tavik::BinaryRecord<Tally> {
    static constexpr std::string_view TypeName = "Tally";
    static constexpr uint32_t Version = 1;
    static void Write(engine::BinaryWriter& out, const Tally& t) { out.WriteU32(t.value); }
    static bool Read(engine::BinaryReader& in, Tally& t) { return in.ReadU32(t.value); }
};

struct OtherTally {
    uint32_t value = 0;
};
// Layout and version match those of Tally and only TypeName differs, so a refused load between the
// two can come from nothing but the stored name.
template <>
struct tavik::BinaryRecord<OtherTally> {
    static constexpr std::string_view TypeName = "OtherTally";
    static constexpr uint32_t Version = 1;
    static void Write(engine::BinaryWriter& out, const OtherTally& t) { out.WriteU32(t.value); }
    static bool Read(engine::BinaryReader& in, OtherTally& t) { return in.ReadU32(t.value); }
};

using SaveHelperTest = core_test::SaveFolderTest;

TEST(SaveHelperPaths, CombinePath) {
    struct Case {
        std::vector<std::string> parts;
        std::string joined;
    };
    // The results fit one rule: a slash goes in before a part only if the text so far is non-empty
    // and does not already end in one. For "a", "b/", "", "c" the text grows as "a", "a/b/",
    // "a/b/", "a/b/c". An empty last part therefore leaves a trailing slash, and leading empty
    // parts leave nothing.
    const Case cases[] = {
        {{"a", "b/", "", "c"}, "a/b/c"},
        {{"a"}, "a"},
        {{}, ""},
        {{"/root", "x.json"}, "/root/x.json"},
        {{"a", "b", ""}, "a/b/"},
        {{"", "", "c"}, "c"},
    };
    for (const Case& c : cases) EXPECT_EQ(SaveHelper::CombinePath(c.parts), c.joined);
}

TEST(SaveHelperPaths, SaveFolderNameRefusesAnythingButOneFolderName) {
    EXPECT_EQ(SaveHelper::SaveFolderName("com.tavik.mirrun"), "com.tavik.mirrun");
    EXPECT_EQ(SaveHelper::SaveFolderName("Mirrun Deluxe-2"), "Mirrun Deluxe-2");
    engine::LogCapture log;
    // Each of these breaks the single-folder rule in its own way: empty, a dot name, a separator
    // of either kind, a control character, a byte that UTF-8 never uses, or 300 characters, more
    // than the 255 that common file systems allow in one name.
    for (std::string bad : {std::string(""), std::string("."), std::string(".."), std::string("../escape"),
                            std::string("com/tavik"), std::string("a\\b"), std::string("com.tavik\n"),
                            std::string("x\x7F"), std::string("bad\xFFutf8"), std::string(300, 'a')}) {
        SCOPED_TRACE(testing::PrintToString(bad));
        EXPECT_EQ(SaveHelper::SaveFolderName(bad), "Mirrun");
    }
    // A refused identifier is logged once per process, so the log line is checked with one that no
    // earlier run of this test (--gtest_repeat) has refused.
    static int runs = 0;
    const std::string fresh = "never/seen/" + std::to_string(++runs);
    EXPECT_EQ(SaveHelper::SaveFolderName(fresh), "Mirrun");
    EXPECT_TRUE(log.Contains("cannot be a folder name"));
    // Both names that follow have been refused before, fresh just above and ".." in the loop, so
    // neither may add to this count.
    size_t lines = log.Lines().size();
    SaveHelper::SaveFolderName(fresh);
    SaveHelper::SaveFolderName("..");
    EXPECT_EQ(log.Lines().size(), lines) << "one line per bad identifier";
}

TEST_F(SaveHelperTest, PathsResolveInsideTheSaveFolder) {
    EXPECT_EQ(SaveHelper::GetSaveFolder(), Folder());
    EXPECT_EQ(SaveHelper::GetPath("LevelsProgressData.json"), InFolder("LevelsProgressData.json"));
    EXPECT_EQ(SaveHelper::GetPath("/elsewhere/x.json"), "/elsewhere/x.json") << "an absolute name replaces";
    // GetPath follows the identifier set at the time of the call. This one is refused as a folder
    // name, so the path uses the fallback folder directly below _root instead of climbing out of
    // it.
    engine::Application::SetIdentifier("../../etc");
    engine::LogCapture log;
    EXPECT_EQ(SaveHelper::GetPath("a.txt"), _root + "/Mirrun/a.txt");
}

TEST_F(SaveHelperTest, CreateDirectoryRecursive) {
    const std::string base = _root + "/x";
    // With true the last part counts as a file name: only its parent is made, and the parent is
    // returned. With false the whole path becomes a folder. The "?" stands in for nullopt and
    // equals none of the expected paths.
    EXPECT_EQ(SaveHelper::CreateDirectoryRecursive(base + "/y/z.json", true).value_or("?"), base + "/y");
    EXPECT_TRUE(std::filesystem::is_directory(base + "/y"));
    // This has to be checked before the next call, which makes a folder of the same name.
    EXPECT_FALSE(std::filesystem::exists(base + "/y/z.json"));
    EXPECT_EQ(SaveHelper::CreateDirectoryRecursive(base + "/y/z.json", false).value_or("?"),
              base + "/y/z.json");
    EXPECT_TRUE(std::filesystem::is_directory(base + "/y/z.json"));

    // A file in the way: no folder, a log line, nullopt.
    WriteBytes(_root + "/file", "x");
    engine::LogCapture log;
    EXPECT_FALSE(SaveHelper::CreateDirectoryRecursive(_root + "/file/sub/a.txt", true).has_value());
    EXPECT_TRUE(log.Contains("SaveHelper.CreateDirectoryRecursive"));

    // A relative path is made where it points, not below the root of the file system.
    std::filesystem::path cwd = std::filesystem::current_path();
    std::filesystem::current_path(_root);
    EXPECT_EQ(SaveHelper::CreateDirectoryRecursive("rel/inner/f.txt", true).value_or("?"), "rel/inner");
    // A bare file name has no parent to make. That counts as success with an empty path, which
    // value_or keeps distinct from a failure.
    EXPECT_EQ(SaveHelper::CreateDirectoryRecursive("plain.txt", true).value_or("?"), "");
    std::filesystem::current_path(cwd);
    EXPECT_TRUE(std::filesystem::is_directory(_root + "/rel/inner"));
}

TEST_F(SaveHelperTest, SaveTextWritesUtf8WithAMarkAndLoadTextDropsIt) {
    // The third argument places the path in the save folder; the fourth drops spaces and line
    // feeds. The missing "sub" folder is made on the way.
    ASSERT_TRUE(SaveHelper::SaveText("a b\nc\r\td", "sub/t.txt", true, true));
    // The literal is split after the mark because a hex escape takes every hex digit that follows:
    // "\xBFabc" would be read as one oversized escape. The same holds for the "full" case below.
    EXPECT_EQ(ReadBytes(InFolder("sub/t.txt")),
              "\xEF\xBB\xBF"
              "abc\r\td")
        << "spaces and line feeds go, CR and tab stay";
    EXPECT_EQ(SaveHelper::LoadText("sub/t.txt").value_or("?"), "abc\r\td");

    ASSERT_TRUE(SaveHelper::SaveText("keep  this\n", "t2.txt", true, false));
    EXPECT_EQ(SaveHelper::LoadText("t2.txt").value_or("?"), "keep  this\n");
    ASSERT_TRUE(SaveHelper::SaveText("raw", "t3.txt", TextEncoding::Utf8NoBom, true));
    EXPECT_EQ(ReadBytes(InFolder("t3.txt")), "raw");

    // Unresolved: a full path.
    ASSERT_TRUE(SaveHelper::SaveText("full", _root + "/direct/f.txt", false, false));
    EXPECT_EQ(ReadBytes(_root + "/direct/f.txt"),
              "\xEF\xBB\xBF"
              "full");

    engine::LogCapture log;
    // The status starts as Ok, so Missing can only have been written by the load.
    LoadStatus status = LoadStatus::Ok;
    EXPECT_FALSE(SaveHelper::LoadText("none.txt", &status).has_value());
    EXPECT_EQ(status, LoadStatus::Missing);
    EXPECT_FALSE(SaveHelper::LoadJson<Note>("none.json", true).has_value());
    EXPECT_FALSE(SaveHelper::LoadTexture("none.png").has_value());
    EXPECT_TRUE(log.Lines().empty()) << "missing files are not worth a log line";
}

TEST_F(SaveHelperTest, SaveJsonCompactKeepsTextValuesAndPrettyIndents) {
    Note note{"a b", 2};
    // Compact output leaves out whitespace between tokens but keeps the space inside "a b", unlike
    // the compact form of SaveText, which drops spaces wherever they stand.
    ASSERT_TRUE(SaveHelper::SaveJson(note, "note.json", true, true));
    EXPECT_EQ(ReadBytes(InFolder("note.json")), "\xEF\xBB\xBF{\"title\":\"a b\",\"count\":2}");
    std::optional<Note> back = SaveHelper::LoadJson<Note>("note.json", true);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->title, "a b");
    EXPECT_EQ(back->count, 2);

    ASSERT_TRUE(SaveHelper::SaveJson(note, "pretty.json", false, true));
    // The expected text has no byte-order mark because LoadText has already dropped it.
    EXPECT_EQ(SaveHelper::LoadText("pretty.json").value_or("?"),
              "{\n    \"title\": \"a b\",\n    \"count\": 2\n}");

    // A record of the wrong shape reads as empty.
    WriteBytes(InFolder("wrong.json"), "{\"title\":5}");
    LoadStatus status = LoadStatus::Ok;
    EXPECT_FALSE(SaveHelper::LoadJson<Note>("wrong.json", true, &status).has_value());
    EXPECT_EQ(status, LoadStatus::Unreadable);
}

TEST_F(SaveHelperTest, BinaryRecordsReadBackOnlyAsTheirOwnTypeAndIntact) {
    ASSERT_TRUE(SaveHelper::Save(Tally{42}, "tally.dat"));
    EXPECT_EQ(SaveHelper::Load<Tally>("tally.dat").value_or(Tally{}).value, 42u);

    LoadStatus status = LoadStatus::Ok;
    EXPECT_FALSE(SaveHelper::Load<OtherTally>("tally.dat", &status).has_value())
        << "another type reads as empty";
    EXPECT_EQ(status, LoadStatus::Unreadable);

    std::string bytes = ReadBytes(InFolder("tally.dat"));
    // One bit is flipped in each byte in turn, always starting from the intact copy, so every
    // written file has exactly one wrong bit. Header, payload and checksum are all covered, and a
    // CRC-32 detects any single-bit error.
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::string flipped = bytes;
        flipped[i] = char(flipped[i] ^ 0x01);
        WriteBytes(InFolder("tally.dat"), flipped);
        EXPECT_FALSE(SaveHelper::Load<Tally>("tally.dat").has_value()) << "byte " << i;
    }
    // The status still holds Unreadable from the load of the other type, so this also shows that a
    // load overwrites an old value.
    EXPECT_FALSE(SaveHelper::Load<Tally>("none.dat", &status).has_value());
    EXPECT_EQ(status, LoadStatus::Missing);
}

TEST_F(SaveHelperTest, FolderUtilities) {
    EXPECT_TRUE(SaveHelper::GetFilenamesInFolder("nothing").empty());
    ASSERT_TRUE(SaveHelper::SaveText("1", "dir/b.txt", true, false));
    ASSERT_TRUE(SaveHelper::SaveText("2", "dir/a.txt", true, false));
    ASSERT_TRUE(SaveHelper::SaveText("3", "dir/sub/c.txt", true, false));
    // The names come back sorted although b.txt was written first, and neither the subfolder nor
    // the file in it is listed.
    EXPECT_EQ(SaveHelper::GetFilenamesInFolder("dir"), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_TRUE(SaveHelper::IsExists("dir/a.txt"));
    EXPECT_FALSE(SaveHelper::IsExists("dir/sub")) << "a folder is not a file";

    EXPECT_TRUE(SaveHelper::RemoveFile("dir/a.txt"));
    EXPECT_FALSE(SaveHelper::IsExists("dir/a.txt"));
    EXPECT_TRUE(SaveHelper::RemoveFile("dir/a.txt")) << "nothing to delete is not a failure";
    EXPECT_TRUE(SaveHelper::RemoveDirectory("dir"));
    EXPECT_FALSE(std::filesystem::exists(InFolder("dir")));

    // Removal never reaches outside the save folder.
    WriteBytes(_root + "/outside/keep.txt", "x");
    engine::LogCapture log;
    EXPECT_FALSE(SaveHelper::RemoveDirectory(_root + "/outside"));
    EXPECT_FALSE(SaveHelper::RemoveDirectory("../outside"));
    EXPECT_FALSE(SaveHelper::RemoveFile("../outside/keep.txt"));
    EXPECT_TRUE(std::filesystem::exists(_root + "/outside/keep.txt"));
    EXPECT_TRUE(log.Contains("not inside the save folder"));
}

TEST_F(SaveHelperTest, PicturesGoThroughTheInstalledCodec) {
    engine::PixelImage image{1, 1, {9, 8, 7, 255}};
    {
        engine::LogCapture log;
        EXPECT_FALSE(SaveHelper::SaveTexture("shot.png", image));
        EXPECT_FALSE(Exists("shot.png"));
    }
    engine::ImageCodec codec;
    codec.encode = [](const engine::PixelImage& p, engine::ImageFormat f) {
        std::string bytes(f == engine::ImageFormat::Png ? "PNG" : "JPG");
        bytes.append(p.pixels.begin(), p.pixels.end());
        return std::optional<std::string>(bytes);
    };
    // The decoder skips the tag and assumes a picture of one by one. The cast through uint8_t
    // matters where char is signed: 255 is held there as -1 and has to come back as 255.
    codec.decode = [](std::string_view bytes) {
        engine::PixelImage p{1, 1, {}};
        for (char c : bytes.substr(3)) p.pixels.push_back(uint8_t(c));
        return std::optional<engine::PixelImage>(p);
    };
    // Set returns the codec it replaces, and the last line of the test puts that one back.
    engine::ImageCodec previous = engine::ImageCodecs::Set(codec);
    EXPECT_TRUE(SaveHelper::SaveTexture("pics/shot.png", image));
    EXPECT_EQ(ReadBytes(InFolder("pics/shot.png")).substr(0, 3), "PNG");
    EXPECT_TRUE(SaveHelper::Save(image, "pics/shot.jpg", false, true));
    EXPECT_EQ(ReadBytes(InFolder("pics/shot.jpg")).substr(0, 3), "JPG");
    std::optional<engine::PixelImage> back = SaveHelper::LoadTexture("pics/shot.png");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->pixels, image.pixels);
    engine::ImageCodecs::Set(previous);
}

TEST_F(SaveHelperTest, JsonResources) {
    engine::Application::SetAssetsPath(_root + "/assets");
    // The resource name "Notes" leads to Notes.json below the assets path, and the mark at its
    // start must not upset the JSON reader.
    WriteBytes(_root + "/assets/Notes.json", "\xEF\xBB\xBF{\"title\":\"t\",\"count\":1}");
    EXPECT_EQ(SaveHelper::LoadJsonResource<Note>("Notes").value_or(Note{}).title, "t");
    engine::LogCapture log;
    // LoadResourceJson is silent about a missing resource while LoadJsonResource logs it. One
    // capture serves both, so the silent call has to come first.
    EXPECT_FALSE(SaveHelper::LoadResourceJson<Note>("Missing").has_value());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(SaveHelper::LoadJsonResource<Note>("Missing").has_value());
    EXPECT_TRUE(log.Contains("Not find resource file = Missing"));
}
