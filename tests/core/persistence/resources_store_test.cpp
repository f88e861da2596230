#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "core/SaveTestFolder.h"
#include "core/persistence/ResourcesStore.h"
#include "core/persistence/SaveHelperJson.h"
#include "engine/base/Log.h"
#include "engine/storage/BinaryIO.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/StorageNotice.h"

using namespace tavik;
using core_test::ReadBytes;
using core_test::WriteBytes;

namespace {

using Call = std::tuple<std::string, std::string, double, engine::RectTransform*>;

// Records both events of a store, in the order they were raised.
struct EventLog {
    explicit EventLog(ResourcesStore& store) {
        change =
            store.OnChangeResource.Connect([this](const std::string& id, double v, engine::RectTransform* t) {
                calls.emplace_back("change", id, v, t);
            });
        update =
            store.OnUserUpdate.Connect([this](const std::string& id, double v, engine::RectTransform* t) {
                calls.emplace_back("update", id, v, t);
            });
    }
    std::vector<Call> calls;
    engine::Connection change, update;
};

std::string U32(uint32_t v) {
    engine::BinaryWriter w;
    w.WriteU32(v);
    return w.Bytes();
}

std::string F64(double v) {
    engine::BinaryWriter w;
    w.WriteF64(v);
    return w.Bytes();
}

// A container with a correct checksum around whatever header and payload are given.
std::string Container(std::string_view magic, uint16_t container, std::string_view type, uint32_t version,
                      const std::string& payload) {
    std::string bytes(magic);
    bytes += char(container & 0xFF);
    bytes += char(container >> 8);
    bytes += char(type.size());
    bytes += '\0';
    bytes += type;
    bytes += U32(version) + U32(uint32_t(payload.size())) + payload;
    return bytes + U32(engine::Crc32(bytes));
}

std::string Entry(std::string_view id, double value) {
    return U32(uint32_t(id.size())) + std::string(id) + F64(value);
}

struct ResourcesStoreTest : core_test::SaveFolderTest {
    ResourcesConfig config{{{"coin", "pictures/coin.png", 100.0}, {"hint_bomb", "pictures/bomb.png", 5.0}},
                           {}};
    std::string SavePath() const { return InFolder("ResourcesSave.dat"); }
};

}  // namespace

TEST_F(ResourcesStoreTest, FirstStartStoresOnlyTheSessionCounter) {
    ResourcesStore store;
    EventLog events(store);
    store.Start(&config);
    ASSERT_EQ(store.GetUserData().Resources, (std::vector<ResourceData>{{"sessions", 1.0}}));
    EXPECT_EQ(store.GetUserData().Name, "");
    EXPECT_EQ(events.calls, (std::vector<Call>{{"update", "sessions", 1.0, nullptr}}));

    // The stored form, byte for byte: magic, container version, type, record version, payload
    // length, Name, the pairs, CRC-32.
    std::string payload = U32(0) + U32(1) + Entry("sessions", 1.0);
    std::string expected = std::string("MIRB\x01\x00\x08\x00UserData", 16) + U32(1) + U32(28) + payload;
    expected += U32(engine::Crc32(expected));
    EXPECT_EQ(ReadBytes(SavePath()), expected);

    ResourcesStore second;
    second.Start(&config);
    EXPECT_EQ(second.GetSessions(), 2);
}

// fixtures/ResourcesSave.dat was written by the game before its checksum came from zlib (after
// two bot rounds): it reads as it was, so a player's coins survive the change.
TEST_F(ResourcesStoreTest, ASaveWrittenBeforeReadsWhole) {
    WriteBytes(SavePath(), ReadBytes(std::string(MIRRUN_TEST_FIXTURES) + "/core/fixtures/ResourcesSave.dat"));
    engine::LogCapture log;
    ResourcesStore store;
    store.Start(&config);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(std::filesystem::exists(SavePath() + ".bad"));
    EXPECT_EQ(store.GetSessions(), 2);  // one more than stored: this start
    EXPECT_EQ(store.GetResourceValue("coin", 0), 100.0);
}

TEST_F(ResourcesStoreTest, TestLevelOptionForcesTheLevelAtStart) {
    ResourcesStore store;
    store.Start(&config, true, 12);
    EXPECT_EQ(store.GetUserData().Resources, (std::vector<ResourceData>{{"level", 12.0}, {"sessions", 1.0}}));
    ResourcesStore again;
    again.Start(&config);
    EXPECT_EQ(again.GetResourceValueInt("level", 1), 12) << "stored by the session save";
}

TEST_F(ResourcesStoreTest, LookupOrCreatePrefersTheConfiguredDefaultAndKeepsTheFirstValue) {
    ResourcesStore store;
    store.Start(&config);
    EXPECT_EQ(store.GetResourceValue("coin", 7), 100.0) << "the configured default wins over the caller's";
    EXPECT_EQ(store.GetResourceValue("bestScore", 7), 7.0);
    EXPECT_EQ(store.GetResourceValue("bestScore", 99), 7.0)
        << "a later default does not change a stored value";
    EXPECT_EQ(store.GetUserData().Resources.size(), 3u);

    // Created entries are stored with the next save, not at once.
    ResourcesStore reread;
    reread.Load();
    EXPECT_EQ(reread.GetUserData().Resources.size(), 1u);
}

TEST_F(ResourcesStoreTest, ChangeResourceAllowsNegativeBalancesAndAnnouncesAmountThenTotal) {
    ResourcesStore store;
    store.Start(&config);
    store.SetResource("coin", 20.0, true);
    auto* from = reinterpret_cast<engine::RectTransform*>(0x1234);
    EventLog events(store);
    double seenInFile = 0;
    engine::Connection check =
        store.OnChangeResource.Connect([&](const std::string&, double, engine::RectTransform*) {
            ResourcesStore reader;
            reader.Load();
            seenInFile = reader.GetResourceValue("coin", 0);
        });
    store.ChangeResource("coin", -30.0, from);
    EXPECT_EQ(store.GetResourceValue("coin", 0), -10.0);
    EXPECT_EQ(events.calls,
              (std::vector<Call>{{"change", "coin", -30.0, from}, {"update", "coin", -10.0, from}}));
    EXPECT_EQ(seenInFile, -10.0) << "saved before the events";
}

TEST_F(ResourcesStoreTest, DeleteResourceReportsTheConfiguredDefault) {
    ResourcesStore store;
    store.Start(&config);
    store.SetResource("hint_bomb", 12.0, true);
    EventLog events(store);
    store.DeleteResource("hint_bomb");
    EXPECT_EQ(events.calls, (std::vector<Call>{{"update", "hint_bomb", 5.0, nullptr}}));
    EXPECT_EQ(store.GetResourceValue("hint_bomb", 0), 5.0);

    // The file holds the state right after the removal; the fresh entry comes with the next save.
    ResourcesStore reader;
    reader.Load();
    for (const ResourceData& r : reader.GetUserData().Resources) EXPECT_NE(r.Id, "hint_bomb");

    // Without listeners nothing is read back, so no entry is created.
    events.update.Disconnect();
    store.DeleteResource("hint_bomb");
    for (const ResourceData& r : store.GetUserData().Resources) EXPECT_NE(r.Id, "hint_bomb");
}

TEST_F(ResourcesStoreTest, SetResourceSavesOnlyWhenAskedButAlwaysAnnounces) {
    ResourcesStore store;
    store.Start(&config);
    EventLog events(store);
    store.SetResource("tutorial", true);
    store.SetResource("bestScore", 3.5, false);
    EXPECT_EQ(events.calls, (std::vector<Call>{{"update", "tutorial", 1.0, nullptr},
                                               {"update", "bestScore", 3.5, nullptr}}));
    ResourcesStore reader;
    reader.Load();
    EXPECT_EQ(reader.GetResourceValue("tutorial", 0), 1.0);
    EXPECT_EQ(reader.GetUserData().Resources.size(), 2u) << "bestScore was not written";
}

TEST_F(ResourcesStoreTest, BeforeStartReadsGiveTheCallersDefaultAndWritesAreRefused) {
    ResourcesStore store;
    EXPECT_EQ(store.GetResourceValue("coin", 4), 4.0);
    EXPECT_EQ(store.GetResourceValueInt("coin", -3), -3);
    engine::LogCapture log;
    store.ChangeResource("coin", 10.0);
    store.SetResource("coin", 1.0, true);
    store.DeleteResource("coin");
    EXPECT_FALSE(store.HasRecord());
    EXPECT_FALSE(Exists("ResourcesSave.dat")) << "nothing may replace a file that was never read";
    EXPECT_EQ(log.Count("not loaded yet"), 3u);
}

TEST_F(ResourcesStoreTest, TextResourcesLiveInThePreferenceStoreOnly) {
    ResourcesStore store;
    store.Start(&config);
    ResourcesStore::SetResource(ResourcesStore::PrivacyPolicy, "https://example.com/privacy");
    EXPECT_EQ(ResourcesStore::GetResourceValueString("PrivacyPolicy"), "https://example.com/privacy");
    EXPECT_EQ(ResourcesStore::GetResourceValueString("Unknown"), "");
    store.Save();
    EXPECT_EQ(store.GetUserData().Resources.size(), 1u);
    EXPECT_EQ(ReadBytes(SavePath()).find("example.com"), std::string::npos);
}

TEST_F(ResourcesStoreTest, SpritesAndMissingConfiguration) {
    ResourcesStore store;
    engine::LogCapture log;
    store.Start(nullptr);
    EXPECT_TRUE(log.Contains("ResourcesService.Init: _resourcesConfig is null"));
    EXPECT_EQ(store.GetResourceValue("coin", 3), 3.0) << "defaults come from callers only";
    EXPECT_EQ(store.GetResourceSprite("coin"), "");
    EXPECT_TRUE(log.Contains("UserData.GetResourceSprite: not sprite for resource = coin"));

    ResourcesStore configured;
    configured.Start(&config);
    EXPECT_EQ(configured.GetResourceSprite("hint_bomb"), "pictures/bomb.png");
}

TEST_F(ResourcesStoreTest, ValuesRoundTripExactlyAndIntReadsAreClamped) {
    ResourcesStore store;
    store.Start(&config);
    const double values[] = {-0.0, 0.1, -1e300, 4.9e-324, 2147483648.0, -2147483649.5};
    const char* ids[] = {"a", "\xD0\xBC\xD0\xBE\xD0\xBD\xD0\xB5\xD1\x82\xD1\x8B", "c", "d", "big", "small"};
    for (int i = 0; i < 6; ++i) store.SetResource(ids[i], values[i], true);
    ResourcesStore reader;
    reader.Load();
    ASSERT_EQ(reader.GetUserData().Resources.size(), 7u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(reader.GetUserData().Resources[size_t(i) + 1].Id, ids[i]);
        EXPECT_EQ(std::signbit(reader.GetUserData().Resources[size_t(i) + 1].Value), std::signbit(values[i]));
        EXPECT_EQ(reader.GetUserData().Resources[size_t(i) + 1].Value, values[i]);
    }
    EXPECT_EQ(reader.GetResourceValueInt("big", 0), 2147483647);
    EXPECT_EQ(reader.GetResourceValueInt("small", 0), -2147483647 - 1);
    EXPECT_EQ(reader.GetResourceValueInt("c", 0), -2147483647 - 1);
    EXPECT_EQ(reader.GetResourceValueInt("a", 0), 0);
    // Values that are not numbers or infinite in memory: an integer read is 0 or the bound.
    store.SetResource("nan", std::numeric_limits<double>::quiet_NaN(), false);
    store.SetResource("inf", std::numeric_limits<double>::infinity(), false);
    store.SetResource("-inf", -std::numeric_limits<double>::infinity(), false);
    EXPECT_EQ(store.GetResourceValueInt("nan", 5), 0);
    EXPECT_EQ(store.GetResourceValueInt("inf", 5), 2147483647);
    EXPECT_EQ(store.GetResourceValueInt("-inf", 5), -2147483647 - 1);
}

// Found by fuzzing the save reader: four entries with empty ids, one holding a NaN with a payload
// (bits ffffffff00000000). The save reads, a whole-number read of the NaN gives 0, and the next save
// writes the same bytes.
// Found by fuzzing: a balance stored as a NaN with a payload. A NaN balance means nothing, so it
// reads as 0 and the next save writes 0 in its place, the rest of the record unchanged.
TEST_F(ResourcesStoreTest, ANaNWithAPayloadReadsAsZeroAndIsWrittenBackAsZero) {
    // The fuzzer's record had four empty ids, which a read now drops; one-letter ids keep the case.
    std::string payload = U32(0) + U32(4) + Entry("a", 0.0) + Entry("b", 0.0) + U32(1) + "c";
    const size_t nanHigh = payload.size() + 4;  // the upper half of the little-endian value
    payload += std::string("\0\0\0\0\xff\xff\xff\xff", 8) + Entry("d", 0.0);
    WriteBytes(SavePath(), SaveHelper::WrapBinaryRecord("UserData", 1, payload));
    ResourcesStore store;
    ASSERT_EQ(store.Load(), LoadStatus::Ok);
    ASSERT_EQ(store.GetUserData().Resources.size(), 4u);
    EXPECT_EQ(store.GetUserData().Resources[2].Value, 0.0);
    EXPECT_EQ(store.GetResourceValueInt("c", 5), 0);
    ASSERT_TRUE(store.Save());
    payload.replace(nanHigh, 4, std::string(4, '\0'));
    EXPECT_EQ(core_test::ReadBytes(SavePath()), SaveHelper::WrapBinaryRecord("UserData", 1, payload));
}

TEST_F(ResourcesStoreTest, PrizeGrantsEachAmountSeparately) {
    ResourcesStore store;
    store.Start(&config);
    ResourcePrizeConfig prize{{{"coin", 50.0}, {"hint_bomb", 1.0}}};
    EXPECT_EQ(prize.GetResource("hint_bomb")->Value, 1.0);
    EXPECT_EQ(prize.GetResource("spin"), nullptr);
    EventLog events(store);
    prize.Collected(store);
    EXPECT_EQ(events.calls, (std::vector<Call>{{"change", "coin", 50.0, nullptr},
                                               {"update", "coin", 150.0, nullptr},
                                               {"change", "hint_bomb", 1.0, nullptr},
                                               {"update", "hint_bomb", 6.0, nullptr}}));
}

TEST_F(ResourcesStoreTest, BadSaveFilesAreKeptAsideAndTheStoreStartsClean) {
    // A valid file to cut and alter.
    {
        ResourcesStore store;
        store.Start(&config);
        store.SetResource("coin", 250.0, true);
    }
    const std::string valid = ReadBytes(SavePath());
    std::mt19937 rng(7);
    std::string random(200, '\0');
    for (char& c : random) c = char(rng());

    const std::string goodPayload = U32(0) + U32(1) + Entry("coin", 3.0);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"byte-order mark only", "\xEF\xBB\xBF"},
        {"truncated by one byte", valid.substr(0, valid.size() - 1)},
        {"truncated to the header", valid.substr(0, 16)},
        {"random bytes", random},
        {"count of two billion",
         Container("MIRB", 1, "UserData", 1, U32(0) + U32(2'000'000'000u) + Entry("coin", 1))},
        {"name length of four billion", Container("MIRB", 1, "UserData", 1, U32(0xFFFFFFF0u) + U32(0))},
        {"id longer than the payload",
         Container("MIRB", 1, "UserData", 1, U32(0) + U32(1) + U32(100) + "coin")},
        {"wrong magic", Container("MIRX", 1, "UserData", 1, goodPayload)},
        {"other container version", Container("MIRB", 2, "UserData", 1, goodPayload)},
        {"other record version", Container("MIRB", 1, "UserData", 2, goodPayload)},
        {"other record type", Container("MIRB", 1, "LevelsData", 1, goodPayload)},
        {"trailing bytes in the payload", Container("MIRB", 1, "UserData", 1, goodPayload + "xx")},
        {"JSON instead of binary", "{\"Name\":\"\",\"Resources\":[]}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(SavePath(), c.bytes);
        std::filesystem::remove(SavePath() + ".bad");
        std::filesystem::remove(SavePath() + ".bak");  // no previous copy to fall back to here
        engine::LogCapture log;
        ResourcesStore store;
        store.Start(&config);
        EXPECT_EQ(store.GetUserData().Resources, (std::vector<ResourceData>{{"sessions", 1.0}}));
        EXPECT_TRUE(log.Contains("cannot read ResourcesSave.dat"));
        EXPECT_TRUE(log.Contains("kept as " + SavePath() + ".bad"));
        EXPECT_EQ(ReadBytes(SavePath() + ".bad"), c.bytes) << "the player's bytes are kept";
        ResourcesStore reread;
        EXPECT_EQ(reread.Load(), LoadStatus::Ok) << "a fresh, readable file replaced the bad one";
    }

    // A sound record with the same helper reads back, so the cases above fail for their fault.
    WriteBytes(SavePath(), Container("MIRB", 1, "UserData", 1, goodPayload));
    ResourcesStore store;
    EXPECT_EQ(store.Load(), LoadStatus::Ok);
    EXPECT_EQ(store.GetResourceValue("coin", 0), 3.0);
}

TEST_F(ResourcesStoreTest, ConfigurationRecordsReadFromJsonResources) {
    engine::Application::SetAssetsPath(_root + "/assets");
    WriteBytes(
        _root + "/assets/config/Resources.json",
        "{\"ResourcesDouble\":[{\"Id\":\"coin\",\"Sprite\":\"pictures/coin.png\",\"DefaultValue\":100},"
        "{\"Id\":\"spin\"}],\"ResourcesString\":[{\"Id\":\"PrivacyPolicy\",\"DefaultValue\":\"\"}]}");
    WriteBytes(_root + "/assets/config/Prizes.json",
               "{\"Prizes\":[{\"Resources\":[{\"Id\":\"coin\",\"Value\":25}]},{\"Resources\":[]}]}");
    WriteBytes(_root + "/assets/config/Broken.json", "{\"ResourcesDouble\":[{\"Id\":5}]}");

    std::optional<ResourcesConfig> loaded = SaveHelper::LoadJsonResource<ResourcesConfig>("config/Resources");
    ASSERT_TRUE(loaded.has_value());
    ASSERT_EQ(loaded->ResourcesDouble.size(), 2u);
    EXPECT_EQ(loaded->FindDouble("coin")->DefaultValue, 100.0);
    EXPECT_EQ(loaded->FindDouble("spin")->DefaultValue, 0.0) << "a missing member keeps its default";
    std::optional<ResourcesPrizesConfig> prizes =
        SaveHelper::LoadJsonResource<ResourcesPrizesConfig>("config/Prizes");
    ASSERT_TRUE(prizes.has_value());
    ASSERT_EQ(prizes->Prizes.size(), 2u);
    EXPECT_EQ(prizes->Prizes[0].Resources, (std::vector<ResourceData>{{"coin", 25.0}}));

    engine::LogCapture log;
    EXPECT_FALSE(SaveHelper::LoadJsonResource<ResourcesConfig>("config/Broken").has_value());
    EXPECT_TRUE(log.Contains("cannot read resource = config/Broken"));
}

TEST_F(ResourcesStoreTest, AFailingDiskKeepsTheRecordCurrentInMemory) {
    WriteBytes(_root + "/blocked", "a file where the data folder should be");
    engine::Application::SetPersistentDataPath(_root + "/blocked");
    engine::LogCapture log;
    ResourcesStore store;
    store.Start(&config);
    store.ChangeResource("coin", 5.0);
    EXPECT_EQ(store.GetSessions(), 1);
    EXPECT_EQ(store.GetResourceValue("coin", 0), 105.0);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains("SaveHelper.CreateDirectoryRecursive"));
}

// A save that is there but cannot be opened (a folder or FIFO in its place; another user's file
// when not run as root) is not damaged: it stays as it is, nothing is written over it all session,
// and one line says so.
TEST_F(ResourcesStoreTest, ASaveThatCannotBeOpenedIsLeftUntouchedAndNeverWritten) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        bool needsNonRoot = false;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& p) { std::filesystem::create_directories(p); }},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"another user's file",
         [](const std::string& p) {
             WriteBytes(p, "someone's coins");
             std::filesystem::permissions(p, std::filesystem::perms::none);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsNonRoot && ::geteuid() == 0) continue;  // root opens every file
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder());
        c.make(SavePath());
        const auto before = std::filesystem::status(SavePath()).type();
        engine::LogCapture log;
        ResourcesStore store;
        store.Start(&config);
        EXPECT_FALSE(store.CanWrite());
        EXPECT_EQ(log.Count("left untouched"), 1u);
        store.ChangeResource("coin", 5.0);
        EXPECT_EQ(store.GetResourceValue("coin", 0), 105.0) << "the session runs on in memory";
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(std::filesystem::status(SavePath()).type(), before);
        EXPECT_FALSE(std::filesystem::exists(SavePath() + ".bad"));
        EXPECT_FALSE(std::filesystem::exists(SavePath() + ".bak"));
        std::filesystem::permissions(SavePath(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
    }
}

// An unreadable save that cannot be kept aside (every ".bad" name taken by a folder, which a
// file cannot replace) is never written over: the player's bytes stay for a later look.
TEST_F(ResourcesStoreTest, AnUnreadableSaveThatCannotBeKeptAsideIsNeverWritten) {
    std::filesystem::create_directories(Folder());
    WriteBytes(SavePath(), "not a save");
    for (int g = 0; g < engine::kBadFileGenerations; ++g)
        std::filesystem::create_directories(engine::BadFilePath(SavePath(), g));
    engine::LogCapture log;
    ResourcesStore store;
    store.Start(&config);
    EXPECT_FALSE(store.CanWrite());
    EXPECT_TRUE(log.Contains("could not be kept aside"));
    store.ChangeResource("coin", 5.0);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadBytes(SavePath()), "not a save");
}

// A save that cannot be written (the save folder cannot be made; a full or read-only disk refuses
// the same way) is reported once and logged once per file; every change tries again, and the first
// one after the disk takes writes again stores everything the session changed.
TEST_F(ResourcesStoreTest, AFailedSaveIsReportedOnceAndTheNextChangeHealsIt) {
    WriteBytes(Folder(), "a file where the save folder should be");
    engine::StorageNotice::Reset();
    engine::LogCapture log;
    ResourcesStore store;
    store.Start(&config);
    for (int i = 0; i < 5; ++i) store.ChangeResource("coin", 5.0);
    EXPECT_TRUE(store.IsWriteFailing());
    EXPECT_EQ(log.Count("cannot create"), 1u);
    ASSERT_EQ(engine::StorageNotice::Reports().size(), 1u);
    EXPECT_EQ(engine::StorageNotice::Reports()[0].problem, engine::StorageProblem::CannotWrite);

    std::filesystem::remove(Folder());
    store.ChangeResource("coin", 5.0);
    EXPECT_FALSE(store.IsWriteFailing());
    ResourcesStore fresh;
    ASSERT_EQ(fresh.Load(), LoadStatus::Ok);
    EXPECT_EQ(fresh.GetResourceValue("coin", 0), 130.0);
    EXPECT_EQ(fresh.GetSessions(), 1);
    EXPECT_EQ(engine::StorageNotice::Reports().size(), 1u);
    engine::StorageNotice::Reset();
}

// Each save first writes the previous good file as a second copy. A live file damaged later
// (one flipped bit) falls back to the state of one save before, with a log line; only when both
// are unreadable does the store start empty.
TEST_F(ResourcesStoreTest, ADamagedSaveFallsBackToThePreviousCopy) {
    {
        ResourcesStore store;
        store.Start(&config);  // sessions 1
        store.SetResource("coin", 250.0, true);
        store.SetResource("coin", 300.0, true);
    }
    std::string bytes = ReadBytes(SavePath());
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x10);
    WriteBytes(SavePath(), bytes);
    {
        engine::LogCapture log;
        ResourcesStore store;
        store.Start(&config);
        EXPECT_EQ(store.GetResourceValue("coin", 0), 250.0);
        EXPECT_EQ(store.GetSessions(), 2);
        EXPECT_TRUE(log.Contains("using the previous copy ResourcesSave.dat.bak"));
        EXPECT_EQ(ReadBytes(SavePath() + ".bad"), bytes) << "the damaged file is kept";
    }
    {
        ResourcesStore reread;
        EXPECT_EQ(reread.Load(), LoadStatus::Ok) << "the fallback was written back as the live file";
        EXPECT_EQ(reread.GetResourceValue("coin", 0), 250.0);
    }
    // Both damaged: an empty record.
    WriteBytes(SavePath(), "x");
    WriteBytes(SavePath() + ".bak", "y");
    engine::LogCapture log;
    ResourcesStore store;
    store.Start(&config);
    EXPECT_EQ(store.GetResourceValue("coin", 0), 100.0);
    EXPECT_EQ(store.GetSessions(), 1);
    EXPECT_TRUE(log.Contains("unreadable too"));
    EXPECT_EQ(ReadBytes(SavePath() + ".bad.1"), "x") << "the earlier bad copy is not overwritten";
}

// Values read from a sound file are read as what they mean: a level below 1 or not finite plays
// level 1 and so does its next win count from there; a balance that is not a number is 0.
TEST_F(ResourcesStoreTest, StoredValuesThatCannotBeRightAreMended) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* id;
        double stored, read;
        bool logged;
    };
    const Case cases[] = {
        {"level", -5.0, 1.0, true},
        {"level", nan, 1.0, true},
        {"level", -inf, 1.0, true},
        {"level", inf, 1.0, true},
        {"level", 0.0, 1.0, true},
        {"level", 7.0, 7.0, false},
        {"coin", nan, 0.0, true},
        {"coin", -inf, 0.0, true},
        {"coin", -30.0, -30.0, false},
        {"bestScore", nan, 0.0, true},
        {"bestScore", 1200.0, 1200.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " = " + std::to_string(c.stored));
        WriteBytes(SavePath(), Container("MIRB", 1, "UserData", 1, U32(0) + U32(1) + Entry(c.id, c.stored)));
        engine::LogCapture log;
        ResourcesStore store;
        EXPECT_EQ(store.Load(), LoadStatus::Ok);
        EXPECT_EQ(store.GetResourceValue(c.id, 0), c.read);
        EXPECT_EQ(log.Contains("cannot be right"), c.logged);
        if (std::string(c.id) == "level") {
            store.ChangeResource("level", 1.0);  // a win
            EXPECT_EQ(store.GetResourceValueInt("level", 1), int(c.read) + 1);
        }
    }
}

// Ids the file could not hold (and the empty id, which names nothing) are refused when they are
// set and never created by a read, so one of them can never cost the whole save at the next
// start; and a file that holds one anyway loses only that entry.
TEST_F(ResourcesStoreTest, IdsTheFileCannotHoldAreRefusedAndSkippedOnRead) {
    const std::string longId(BinaryRecord<UserData>::MaxTextBytes + 1, 'a');
    const std::string notUtf8 = "coin\xC0\xAF";
    ResourcesStore store;
    store.Start(&config);
    store.SetResource("coin", 7.0, true);
    for (const std::string& id : {longId, notUtf8, std::string()}) {
        engine::LogCapture log;
        store.SetResource(id, 1.0, true);
        store.ChangeResource(id, 2.0);
        EXPECT_EQ(log.Count("longer than 4096 bytes or not UTF-8"), 2u);
        EXPECT_EQ(store.GetResourceValue(id, 9), 9.0);
        EXPECT_EQ(store.GetResourceValueInt(id, 9), 9);
    }
    EXPECT_EQ(store.GetUserData().Resources.size(), 2u) << "sessions and coin only";
    ResourcesStore reread;
    EXPECT_EQ(reread.Load(), LoadStatus::Ok);
    EXPECT_EQ(reread.GetResourceValue("coin", 0), 7.0);

    // A sound file with bad ids among good entries keeps the good ones; so does one with the
    // empty-named entry earlier versions wrote ("" = 0), and the next save leaves it out.
    WriteBytes(SavePath(), Container("MIRB", 1, "UserData", 1,
                                     U32(0) + U32(5) + Entry("coin", 3.0) + Entry(notUtf8, 1.0) +
                                         Entry(longId, 2.0) + Entry("", 0.0) + Entry("spin", 4.0)));
    engine::LogCapture log;
    ResourcesStore mixed;
    EXPECT_EQ(mixed.Load(), LoadStatus::Ok);
    EXPECT_EQ(mixed.GetUserData().Resources, (std::vector<ResourceData>{{"coin", 3.0}, {"spin", 4.0}}));
    EXPECT_TRUE(log.Contains("3 entries with an empty id"));
    EXPECT_FALSE(std::filesystem::exists(SavePath() + ".bad"));
    mixed.ChangeResource("coin", 1.0);
    ResourcesStore saved;
    EXPECT_EQ(saved.Load(), LoadStatus::Ok);
    EXPECT_EQ(saved.GetUserData().Resources, (std::vector<ResourceData>{{"coin", 4.0}, {"spin", 4.0}}));
}
