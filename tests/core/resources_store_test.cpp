/*
 * Follows the resource store through its life: Start reads the save file, counts the session and
 * saves again, reads create missing entries from defaults, and writes change the record, save it
 * when asked and then raise events. EventLog collects those events in order, and a second store on
 * the same file shows what has really been written. Those second stores mostly use Load, because
 * Start would raise the session counter and rewrite the file. The byte helpers build save files by
 * hand, so that the stored format and the refusal of damaged files can be checked exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "core/ResourcesStore.h"
#include "core/SaveHelperJson.h"
#include "core/SaveTestFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/BinaryIO.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Preferences.h"

using namespace tavik;
using core_test::ReadBytes;
using core_test::WriteBytes;

namespace {

using Call = std::tuple<std::string, std::string, double, engine::RectTransform*>;

// Records both events of a store, in the order they were raised.
struct EventLog {
    // The lambdas capture this, so a connected EventLog must stay where it was built; a copy would
    // go on filling the calls of the original.
    explicit EventLog(ResourcesStore& store) {
        change = store.OnChangeResource.Connect(
            [this](const std::string& id, double v, engine::RectTransform* t) { calls.emplace_back("change", id, v, t); });
        update = store.OnUserUpdate.Connect(
            [this](const std::string& id, double v, engine::RectTransform* t) { calls.emplace_back("update", id, v, t); });
    }
    std::vector<Call> calls;
    // The connections are kept apart so that a test can cut one and leave the other in place.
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
    // After the magic come two bytes of container version, low byte first, then two bytes of type
    // length. The high byte of that length is fixed at zero, so a type name here has to stay below
    // 256 bytes.
    bytes += char(container & 0xFF);
    bytes += char(container >> 8);
    bytes += char(type.size());
    bytes += '\0';
    bytes += type;
    bytes += U32(version) + U32(uint32_t(payload.size())) + payload;
    // The checksum covers everything before it, header included. A file with an odd header
    // therefore still passes the checksum and has to be refused for the header field itself.
    return bytes + U32(engine::Crc32(bytes));
}

// A four-byte id length, the id without a terminator, then the value in eight bytes: "sessions"
// takes 4 + 8 + 8 = 20.
std::string Entry(std::string_view id, double value) { return U32(uint32_t(id.size())) + std::string(id) + F64(value); }

struct ResourcesStoreTest : core_test::SaveFolderTest {
    // Stores are given the address of this member, which lives as long as the test body. The tests
    // count on its defaults: 100 coins and 5 bombs. The second list, for text resources, is empty.
    ResourcesConfig config{{{"coin", "pictures/coin.png", 100.0}, {"hint_bomb", "pictures/bomb.png", 5.0}}, {}};
    std::string SavePath() const { return InFolder("ResourcesSave.dat"); }
};

}  // namespace

TEST_F(ResourcesStoreTest, FirstStartStoresOnlyTheSessionCounter) {
    ResourcesStore store;
    EventLog events(store);
    store.Start(&config);
    // The configured resources are not copied in at start; they appear only once something reads
    // or changes them.
    ASSERT_EQ(store.GetUserData().Resources, (std::vector<ResourceData>{{"sessions", 1.0}}));
    EXPECT_EQ(store.GetUserData().Name, "");
    EXPECT_EQ(events.calls, (std::vector<Call>{{"update", "sessions", 1.0, nullptr}}));

    // The stored form, byte for byte: magic, container version, type, record version, payload
    // length, Name, the pairs, CRC-32.
    std::string payload = U32(0) + U32(1) + Entry("sessions", 1.0);
    // The length 16 is spelled out because the literal contains zero bytes, at which a plain
    // conversion would stop: 4 for the magic, 2 and 2 for version and type length, 8 for the name.
    // The payload length is 4 + 4 + 20 = 28.
    std::string expected = std::string("MIRB\x01\x00\x08\x00UserData", 16) + U32(1) + U32(28) + payload;
    expected += U32(engine::Crc32(expected));
    EXPECT_EQ(ReadBytes(SavePath()), expected);

    ResourcesStore second;
    second.Start(&config);
    EXPECT_EQ(second.GetSessions(), 2);
}

TEST_F(ResourcesStoreTest, TestLevelOptionForcesTheLevelAtStart) {
    ResourcesStore store;
    store.Start(&config, true, 12);
    // The level stands first, so it was set before the session was counted, and the save that
    // follows the counting stores both.
    EXPECT_EQ(store.GetUserData().Resources, (std::vector<ResourceData>{{"level", 12.0}, {"sessions", 1.0}}));
    ResourcesStore again;
    // Started without the option, the store keeps the level it finds in the file.
    again.Start(&config);
    EXPECT_EQ(again.GetResourceValueInt("level", 1), 12) << "stored by the session save";
}

TEST_F(ResourcesStoreTest, LookupOrCreatePrefersTheConfiguredDefaultAndKeepsTheFirstValue) {
    ResourcesStore store;
    store.Start(&config);
    EXPECT_EQ(store.GetResourceValue("coin", 7), 100.0) << "the configured default wins over the caller's";
    EXPECT_EQ(store.GetResourceValue("bestScore", 7), 7.0);
    EXPECT_EQ(store.GetResourceValue("bestScore", 99), 7.0) << "a later default does not change a stored value";
    // The three are sessions, coin and bestScore: each first read has added its entry.
    EXPECT_EQ(store.GetUserData().Resources.size(), 3u);

    // Created entries are stored with the next save, not at once.
    ResourcesStore reread;
    reread.Load();
    EXPECT_EQ(reread.GetUserData().Resources.size(), 1u);
}

TEST_F(ResourcesStoreTest, ChangeResourceAllowsNegativeBalancesAndAnnouncesAmountThenTotal) {
    ResourcesStore store;
    store.Start(&config);
    // Set before the log is attached, so that this update does not show up among the expected
    // events.
    store.SetResource("coin", 20.0, true);
    // A made-up address that is only passed along and compared; it must never be dereferenced.
    auto* from = reinterpret_cast<engine::RectTransform*>(0x1234);
    EventLog events(store);
    double seenInFile = 0;
    // This listener reads the file while the event is still being raised. Had the save come later,
    // it would find the earlier 20 there.
    engine::Connection check = store.OnChangeResource.Connect([&](const std::string&, double, engine::RectTransform*) {
        ResourcesStore reader;
        reader.Load();
        seenInFile = reader.GetResourceValue("coin", 0);
    });
    store.ChangeResource("coin", -30.0, from);
    EXPECT_EQ(store.GetResourceValue("coin", 0), -10.0);
    // The change event carries the amount, -30, and the update event carries the new total, 20 -
    // 30 = -10.
    EXPECT_EQ(events.calls, (std::vector<Call>{{"change", "coin", -30.0, from}, {"update", "coin", -10.0, from}}));
    EXPECT_EQ(seenInFile, -10.0) << "saved before the events";
}

TEST_F(ResourcesStoreTest, DeleteResourceReportsTheConfiguredDefault) {
    ResourcesStore store;
    store.Start(&config);
    store.SetResource("hint_bomb", 12.0, true);
    EventLog events(store);
    store.DeleteResource("hint_bomb");
    // The total to announce is looked up after the removal, and that lookup creates the entry anew
    // with the configured 5.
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
    // With two arguments the bool is the value, stored as 1.0 and saved at once. In the next call
    // the third argument is the save flag.
    store.SetResource("tutorial", true);
    store.SetResource("bestScore", 3.5, false);
    EXPECT_EQ(events.calls, (std::vector<Call>{{"update", "tutorial", 1.0, nullptr}, {"update", "bestScore", 3.5, nullptr}}));
    ResourcesStore reader;
    reader.Load();
    EXPECT_EQ(reader.GetResourceValue("tutorial", 0), 1.0);
    // The two are sessions and tutorial.
    EXPECT_EQ(reader.GetUserData().Resources.size(), 2u) << "bestScore was not written";
}

TEST_F(ResourcesStoreTest, BeforeStartReadsGiveTheCallersDefaultAndWritesAreRefused) {
    ResourcesStore store;
    // Without a record the caller's default is handed back and no entry is created, as HasRecord
    // confirms below.
    EXPECT_EQ(store.GetResourceValue("coin", 4), 4.0);
    EXPECT_EQ(store.GetResourceValueInt("coin", -3), -3);
    engine::LogCapture log;
    store.ChangeResource("coin", 10.0);
    store.SetResource("coin", 1.0, true);
    store.DeleteResource("coin");
    EXPECT_FALSE(store.HasRecord());
    EXPECT_FALSE(Exists("ResourcesSave.dat")) << "nothing may replace a file that was never read";
    // One line for each of the three refused writes; the two reads above stay silent.
    EXPECT_EQ(log.Count("not loaded yet"), 3u);
}

TEST_F(ResourcesStoreTest, TextResourcesLiveInThePreferenceStoreOnly) {
    ResourcesStore store;
    store.Start(&config);
    ResourcesStore::SetResource(ResourcesStore::PrivacyPolicy, "https://example.com/privacy");
    EXPECT_EQ(ResourcesStore::GetResourceValueString("PrivacyPolicy"), "https://example.com/privacy");
    EXPECT_EQ(ResourcesStore::GetResourceValueString("Unknown"), "");
    store.Save();
    // Only the session counter is in the record, and the search of the raw file shows that the
    // text did not get there by another way either.
    EXPECT_EQ(store.GetUserData().Resources.size(), 1u);
    EXPECT_EQ(ReadBytes(SavePath()).find("example.com"), std::string::npos);
}

TEST_F(ResourcesStoreTest, SpritesAndMissingConfiguration) {
    ResourcesStore store;
    engine::LogCapture log;
    // A missing configuration is logged, but the store still starts and can be used.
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
    // The values sit at the edges: negative zero, a fraction with no exact binary form, a huge
    // negative, the smallest positive double, and one number just beyond each end of the int
    // range.
    const double values[] = {-0.0, 0.1, -1e300, 4.9e-324, 2147483648.0, -2147483649.5};
    const char* ids[] = {"a", "\xD0\xBC\xD0\xBE\xD0\xBD\xD0\xB5\xD1\x82\xD1\x8B", "c", "d", "big", "small"};
    for (int i = 0; i < 6; ++i) store.SetResource(ids[i], values[i], true);
    ResourcesStore reader;
    reader.Load();
    // Six values plus the session counter, which comes first and shifts the others by one index.
    ASSERT_EQ(reader.GetUserData().Resources.size(), 7u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(reader.GetUserData().Resources[size_t(i) + 1].Id, ids[i]);
        // Negative zero compares equal to zero, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(reader.GetUserData().Resources[size_t(i) + 1].Value), std::signbit(values[i]));
        EXPECT_EQ(reader.GetUserData().Resources[size_t(i) + 1].Value, values[i]);
    }
    // Converting a double outside the int range is undefined in C++, so the value has to be
    // clamped before the cast.
    EXPECT_EQ(reader.GetResourceValueInt("big", 0), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would have
    // a wider type.
    EXPECT_EQ(reader.GetResourceValueInt("small", 0), -2147483647 - 1);
    EXPECT_EQ(reader.GetResourceValueInt("c", 0), -2147483647 - 1);
    EXPECT_EQ(reader.GetResourceValueInt("a", 0), 0);
}

// Found by fuzzing the save reader: four entries with empty ids, one holding a NaN with a payload
// (bits ffffffff00000000). The save reads, a whole-number read of the NaN gives 0, and the next save
// writes the same bytes.
TEST_F(ResourcesStoreTest, ANaNWithAPayloadReadsAndIsWrittenBackBitForBit) {
    // The 56 bytes are 4 for the empty name, 4 for the count, and four entries of 4 + 8 each. The
    // length has to be given because the literal is full of zero bytes.
    const std::string payload("\0\0\0\0\4\0\0\0"
                              "\0\0\0\0\0\0\0\0\0\0\0\0"
                              "\0\0\0\0\0\0\0\0\0\0\0\0"
                              "\0\0\0\0\0\0\0\0\xff\xff\xff\xff"
                              "\0\0\0\0\0\0\0\0\0\0\0\0",
                              56);
    const std::string file = SaveHelper::WrapBinaryRecord("UserData", 1, payload);
    WriteBytes(SavePath(), file);
    ResourcesStore store;
    // Load is used because Start would add a session entry, and the file could then no longer
    // match.
    ASSERT_EQ(store.Load(), LoadStatus::Ok);
    // Entries that share an id are all kept on loading; merging them would change the bytes
    // written back.
    ASSERT_EQ(store.GetUserData().Resources.size(), 4u);
    EXPECT_TRUE(std::isnan(store.GetUserData().Resources[2].Value));
    EXPECT_EQ(store.GetResourceValueInt("", 5), 0);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(core_test::ReadBytes(SavePath()), file);
}

TEST_F(ResourcesStoreTest, PrizeGrantsEachAmountSeparately) {
    ResourcesStore store;
    store.Start(&config);
    ResourcePrizeConfig prize{{{"coin", 50.0}, {"hint_bomb", 1.0}}};
    EXPECT_EQ(prize.GetResource("hint_bomb")->Value, 1.0);
    // An id that is not in the prize gives a null pointer, so callers have to test it before use.
    EXPECT_EQ(prize.GetResource("spin"), nullptr);
    EventLog events(store);
    prize.Collected(store);
    // Neither resource had an entry yet, so each amount is added to the configured default: 100 +
    // 50 = 150 and 5 + 1 = 6. Each grant raises its own pair of events before the next one begins.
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
    // The seed is fixed and the generator's sequence is set by the C++ standard, so the random
    // case uses the same bytes on every run.
    std::mt19937 rng(7);
    std::string random(200, '\0');
    for (char& c : random) c = char(rng());

    const std::string goodPayload = U32(0) + U32(1) + Entry("coin", 3.0);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Cases built with Container carry a correct checksum, so it is the altered field that has to
    // be caught. A count of two billion stands before a single entry, and an id length of 100
    // before four bytes: such lengths must be held against the bytes that remain. The bytes C0 AF
    // are an overlong form, which UTF-8 forbids.
    const Case cases[] = {
        {"empty", ""},
        {"byte-order mark only", "\xEF\xBB\xBF"},
        {"truncated by one byte", valid.substr(0, valid.size() - 1)},
        {"truncated to the header", valid.substr(0, 16)},
        {"random bytes", random},
        {"count of two billion", Container("MIRB", 1, "UserData", 1, U32(0) + U32(2'000'000'000u) + Entry("coin", 1))},
        {"name length of four billion", Container("MIRB", 1, "UserData", 1, U32(0xFFFFFFF0u) + U32(0))},
        {"id longer than the payload", Container("MIRB", 1, "UserData", 1, U32(0) + U32(1) + U32(100) + "coin")},
        {"wrong magic", Container("MIRX", 1, "UserData", 1, goodPayload)},
        {"other container version", Container("MIRB", 2, "UserData", 1, goodPayload)},
        {"other record version", Container("MIRB", 1, "UserData", 2, goodPayload)},
        {"other record type", Container("MIRB", 1, "LevelsData", 1, goodPayload)},
        {"trailing bytes in the payload", Container("MIRB", 1, "UserData", 1, goodPayload + "xx")},
        {"id that is not UTF-8", Container("MIRB", 1, "UserData", 1, U32(0) + U32(1) + Entry("\xC0\xAF", 1))},
        {"JSON instead of binary", "{\"Name\":\"\",\"Resources\":[]}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(SavePath(), c.bytes);
        // The copy kept in the previous round is removed, so the check below can only see the one
        // made now.
        std::filesystem::remove(SavePath() + ".bad");
        engine::LogCapture log;
        ResourcesStore store;
        store.Start(&config);
        EXPECT_EQ(store.GetUserData().Resources, (std::vector<ResourceData>{{"sessions", 1.0}}));
        EXPECT_TRUE(log.Contains("keeping it as ResourcesSave.dat.bad"));
        EXPECT_EQ(ReadBytes(SavePath() + ".bad"), c.bytes) << "the player's bytes are kept";
        // Start has already saved the clean record with its session counter, so the same path must
        // now load.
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
    // The second entry has only an id, to show which defaults fill the rest.
    WriteBytes(_root + "/assets/config/Resources.json",
               "{\"ResourcesDouble\":[{\"Id\":\"coin\",\"Sprite\":\"pictures/coin.png\",\"DefaultValue\":100},"
               "{\"Id\":\"spin\"}],\"ResourcesString\":[{\"Id\":\"PrivacyPolicy\",\"DefaultValue\":\"\"}]}");
    WriteBytes(_root + "/assets/config/Prizes.json",
               "{\"Prizes\":[{\"Resources\":[{\"Id\":\"coin\",\"Value\":25}]},{\"Resources\":[]}]}");
    // The id is a number where text is expected, and that one entry makes the whole configuration
    // unreadable.
    WriteBytes(_root + "/assets/config/Broken.json", "{\"ResourcesDouble\":[{\"Id\":5}]}");

    std::optional<ResourcesConfig> loaded = SaveHelper::LoadJsonResource<ResourcesConfig>("config/Resources");
    ASSERT_TRUE(loaded.has_value());
    ASSERT_EQ(loaded->ResourcesDouble.size(), 2u);
    EXPECT_EQ(loaded->FindDouble("coin")->DefaultValue, 100.0);
    EXPECT_EQ(loaded->FindDouble("spin")->DefaultValue, 0.0) << "a missing member keeps its default";
    std::optional<ResourcesPrizesConfig> prizes = SaveHelper::LoadJsonResource<ResourcesPrizesConfig>("config/Prizes");
    ASSERT_TRUE(prizes.has_value());
    ASSERT_EQ(prizes->Prizes.size(), 2u);
    EXPECT_EQ(prizes->Prizes[0].Resources, (std::vector<ResourceData>{{"coin", 25.0}}));

    engine::LogCapture log;
    EXPECT_FALSE(SaveHelper::LoadJsonResource<ResourcesConfig>("config/Broken").has_value());
    EXPECT_TRUE(log.Contains("cannot read resource = config/Broken"));
}

TEST_F(ResourcesStoreTest, AFailingDiskKeepsTheRecordCurrentInMemory) {
    WriteBytes(_root + "/blocked", "a file where the data folder should be");
    // The data folder now points at a regular file, so no save folder can be made below it. This
    // has to be set before Start, which already saves.
    engine::Application::SetPersistentDataPath(_root + "/blocked");
    engine::LogCapture log;
    ResourcesStore store;
    store.Start(&config);
    store.ChangeResource("coin", 5.0);
    EXPECT_EQ(store.GetSessions(), 1);
    // The change counts in memory although its save failed: 100 + 5 = 105. The failure shows only
    // in the result of Save and in the log.
    EXPECT_EQ(store.GetResourceValue("coin", 0), 105.0);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains("SaveHelper.CreateDirectoryRecursive"));
}
