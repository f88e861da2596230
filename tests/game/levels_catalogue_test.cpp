// The level catalogue: orders, wrap-around, lookups by type, bad orders and level numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/LevelsGameConfig.h"
#include "mirrun/round/LevelModel.h"

namespace {

using tavik::LevelsGameConfig;
using tavik::OrderAssetConfig;
using tavik::OrderAssetType;
using tavik::TextAsset;
using tavik::mirrun::LevelModel;

// A level file whose entry i asks for (i + 1) targets of kind 0, so the entry played is visible.
std::string LevelFile(int entries) {
    // Two entries give counts 1 and 2 in the "_c" fields. Zero entries give an empty "Levels"
    // array, which is still valid JSON.
    std::string text = "{\"Levels\":[";
    for (int i = 0; i < entries; ++i) {
        if (i) text += ",";
        text += "{\"_t\":[{\"_id\":0,\"_c\":" + std::to_string(i + 1) + "}]}";
    }
    return text + "]}";
}

// Builds a configuration with one shared level file and one order per pair. A type that is left
// out has no order at all, which the tests for missing orders use.
LevelsGameConfig MakeConfig(int entries, std::vector<std::pair<OrderAssetType, std::string>> orders) {
    LevelsGameConfig config;
    config.LevelsTextAsset = TextAsset{"levels.json", LevelFile(entries)};
    for (auto& [type, text] : orders)
        config.OrdersAssets.push_back(OrderAssetConfig{type, TextAsset{"order", text}, {}});
    return config;
}

// The entry played by a level number, or -1 for none.
int EntryOf(const LevelsGameConfig& config, int levelNumber, OrderAssetType type) {
    // Undoes the (i + 1) of LevelFile: a count of 3 means entry 2. Real entries start at 0, so -1
    // cannot be mistaken for one.
    std::optional<LevelModel> model = config.GetLevelModel<LevelModel>(levelNumber, type);
    return model ? model->Targets().front().Count() - 1 : -1;
}

TEST(LevelsCatalogue, OrderWrapsAroundAndEntriesWrapAround) {
    struct Case {
        int entries;
        const char* order;
        int level;
        int entry;
    };
    // Level n reads the order at (n - 1) mod its length, and that value is then taken mod the
    // number of entries. Level 4 of "2,0,1" reads position 3 mod 3 = 0, which holds 2. Level 1000
    // of four reads 999 mod 4 = 3. An order value of -1 among three entries becomes 2.
    const Case cases[] = {
        {3, "2,0,1", 1, 2},        {3, "2,0,1", 2, 0},     {3, "2,0,1", 3, 1},
        {3, "2,0,1", 4, 2},        {3, "0,1,2,3,4", 5, 1},  // order entry 4 mod 3 entries
        {3, "0,1,2,3,4", 6, 0},                             // the order starts again
        {4, "0,1,2,3", 1000, 3},   {3, "-1", 1, 2},         // a negative entry wraps like any other
        {5, " 3 , +1 ,\t2", 2, 1},                          // signs and blanks around pieces are accepted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.order) + " level " + std::to_string(c.level));
        LevelsGameConfig config = MakeConfig(c.entries, {{OrderAssetType::Levels, c.order}});
        EXPECT_EQ(EntryOf(config, c.level, OrderAssetType::Levels), c.entry);
    }
}

TEST(LevelsCatalogue, EachOrderTypeUsesItsOwnOrderAndMissingOrdersGiveNone) {
    LevelsGameConfig config =
        MakeConfig(3, {{OrderAssetType::Levels, "0,1,2"}, {OrderAssetType::Daily, "2,1,0"}});
    // The two orders run in opposite directions, so the same level number gives 0 or 2 depending
    // on which order was read.
    EXPECT_EQ(EntryOf(config, 1, OrderAssetType::Levels), 0);
    EXPECT_EQ(EntryOf(config, 1, OrderAssetType::Daily), 2);
    // A type without an order gives no level. It does not fall back to the order of Levels.
    EXPECT_EQ(EntryOf(config, 1, OrderAssetType::Infinity), -1);

    LevelsGameConfig noDaily = MakeConfig(3, {{OrderAssetType::Levels, "0,1,2"}});
    EXPECT_EQ(EntryOf(noDaily, 1, OrderAssetType::Daily), -1);
}

TEST(LevelsCatalogue, LookupLogsTheNumberOfEntries) {
    // The order has one piece and the file seven entries, so the logged 7 can come just from the
    // level file.
    LevelsGameConfig config = MakeConfig(7, {{OrderAssetType::Levels, "0"}});
    engine::LogCapture capture;
    EXPECT_EQ(EntryOf(config, 1, OrderAssetType::Levels), 0);
    EXPECT_TRUE(capture.Contains("Max levels count = 7"));
}

TEST(LevelsCatalogue, BadInputGivesNoLevelAndOneClearLine) {
    struct Case {
        const char* name;
        std::optional<std::string> levelFile;  // none: no level file authored
        std::string order;
        int level;
        const char* line;
    };
    // Pieces are numbered from 0 and empty ones count: "0,1," has pieces 0, 1 and an empty piece
    // 2. One bad piece rejects the whole order, even if the level asked for would have used a good
    // one.
    const Case cases[] = {
        {"level 0", LevelFile(3), "0,1,2", 0, "level number 0 is below 1"},
        {"negative level", LevelFile(3), "0,1,2", -5, "level number -5 is below 1"},
        {"empty order", LevelFile(3), "", 1, "order of Levels is empty or unreadable"},
        {"blank order", LevelFile(3), "  ", 1, "order of Levels is empty or unreadable"},
        {"trailing comma", LevelFile(3), "0,1,", 1, "piece 2 '' is not an integer"},
        {"empty piece", LevelFile(3), "0,,1", 1, "piece 1 '' is not an integer"},
        {"letters", LevelFile(3), "0,x,1", 1, "piece 1 'x' is not an integer"},
        {"fraction", LevelFile(3), "1.5", 1, "piece 0 '1.5' is not an integer"},
        {"out of range", LevelFile(3), "99999999999", 1, "is not an integer"},
        {"empty level list", std::string("{\"Levels\":[]}"), "0", 1, "the level file holds no levels"},
        {"no level file", std::nullopt, "0", 1, "no level file"},
        {"level file not JSON", std::string("{\"Levels\":[{"), "0", 1, "LevelsJson: levels.json: not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The generated file is a placeholder that each case replaces or removes below.
        LevelsGameConfig config = MakeConfig(0, {{OrderAssetType::Levels, c.order}});
        if (c.levelFile)
            config.LevelsTextAsset = TextAsset{"levels.json", *c.levelFile};
        else
            config.LevelsTextAsset.reset();
        // Capturing starts after the configuration is built, so the lines counted come from this
        // one lookup.
        engine::LogCapture capture;
        EXPECT_EQ(EntryOf(config, c.level, OrderAssetType::Levels), -1);
        EXPECT_TRUE(capture.Contains(c.line));
        size_t errors = 0;
        // The comparison adds 0 or 1. Lines of other levels do not count, but a second error
        // following from the first would make the case fail.
        for (const auto& line : capture.Lines()) errors += line.level == engine::LogLevel::Error;
        EXPECT_EQ(errors, 1u);
    }
}

TEST(LevelsCatalogue, ParseOrder) {
    // A missing asset is an empty order, the same result as for unreadable text.
    EXPECT_EQ(OrderAssetConfig::ParseOrder(std::nullopt), std::vector<int32_t>{});
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the commas inside the braces.
    EXPECT_EQ(OrderAssetConfig::ParseOrder(TextAsset{"o", "0,1,2,3"}), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(OrderAssetConfig::ParseOrder(TextAsset{"o", "-2147483648,2147483647"}),
              (std::vector<int32_t>{INT32_MIN, INT32_MAX}));
    // Started after the valid orders, so the two lines expected below belong to the two bad ones,
    // one each.
    engine::LogCapture capture;
    // One above the largest 32-bit value is refused, not wrapped to a negative index.
    EXPECT_EQ(OrderAssetConfig::ParseOrder(TextAsset{"o", "2147483648"}), std::vector<int32_t>{});
    // Commas are the one separator, so "0;1" is a single piece and not an integer.
    EXPECT_EQ(OrderAssetConfig::ParseOrder(TextAsset{"o", "0;1"}), std::vector<int32_t>{});
    EXPECT_EQ(capture.Lines().size(), 2u);
}

// An empty order has no length to wrap by, so the index is fixed at 0 whatever the level number,
// even 0. Reporting the empty order is left to the level lookup tested above.
TEST(LevelsCatalogue, GetLevelIndexOfAnEmptyOrderIsZero) {
    OrderAssetConfig order{OrderAssetType::Levels, TextAsset{"o", ""}, {}};
    EXPECT_EQ(order.GetLevelIndex(5), 0);
    OrderAssetConfig none{OrderAssetType::Levels, std::nullopt, {}};
    EXPECT_EQ(none.GetLevelIndex(0), 0);
}

TEST(LevelsModel, EntryLookupWrapsAndRandomCoversTheList) {
    tavik::LevelsModel<int> empty;
    EXPECT_FALSE(empty.GetLevelModel(0));
    EXPECT_FALSE(empty.GetRandomLevel());

    tavik::LevelsModel<int> model{{10, 11, 12}};
    // Index 4 of three wraps to 1, the value 11, and -1 wraps to the last position, the value 12.
    EXPECT_EQ(*model.GetLevelModel(4), 11);
    EXPECT_EQ(*model.GetLevelModel(-1), 12);
    std::vector<bool> seen(3, false);
    // Values 10 to 12 minus 10 give the slot in seen. With an even choice among three, the chance
    // that 200 draws miss one is about 2 in 10^35, so the test does not fail by luck.
    for (int i = 0; i < 200; ++i) seen[static_cast<size_t>(*model.GetRandomLevel() - 10)] = true;
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true}));
}

TEST(LocalizedLevels, LanguageFallbackOrderAndMissingLevels) {
    tavik::LocalizedLevelsGameConfig config;
    {
        engine::LogCapture capture;
        EXPECT_FALSE(config.GetLevelModel<LevelModel>(1, "English", OrderAssetType::Levels));
        EXPECT_TRUE(capture.Contains("Not Levels in GameConfig"));
    }
    // The files have 3 and 5 entries, so the result shows which of them was read.
    config.Levels.push_back({"English", TextAsset{"en", LevelFile(3)}});
    config.Levels.push_back({"Russian", TextAsset{"ru", LevelFile(5)}});
    // The configuration is captured by reference, so the order added further down is seen by later
    // calls.
    auto entry = [&](int level, const char* language, OrderAssetType type) {
        auto m = config.GetLevelModel<LevelModel>(level, language, type);
        return m ? m->Targets().front().Count() - 1 : -1;
    };
    EXPECT_EQ(entry(4, "Russian", OrderAssetType::Levels), 3);  // no order: the index itself
    EXPECT_EQ(entry(4, "German", OrderAssetType::Levels), 0);   // first file, 3 mod 3
    // One order serves the languages together. Its 4 stays 4 in the Russian file of five entries,
    // where the English file of three would give 1.
    config.OrdersAssets.push_back(OrderAssetConfig{OrderAssetType::Levels, TextAsset{"o", "4,2"}, {}});
    EXPECT_EQ(entry(1, "Russian", OrderAssetType::Levels), 4);
    EXPECT_EQ(entry(2, "Russian", OrderAssetType::Levels), 2);
}

TEST(GameConfigRecords, CustomConfigLookupIsByExactType) {
    // Adds nothing to its base, so the type itself is all that can tell the two apart.
    class DerivedTutorial : public tavik::TutorialConfig {};
    tavik::GameConfig config;
    EXPECT_EQ(config.GetCustomConfig<tavik::TutorialConfig>(), nullptr);
    auto difficults = std::make_shared<tavik::DifficultsConfig>();
    // The lookup has to step over a null entry in the list without reading its type.
    config.CustomConfigs.push_back(nullptr);
    config.CustomConfigs.push_back(difficults);
    EXPECT_EQ(config.GetCustomConfig<tavik::TutorialConfig>(), nullptr);
    EXPECT_EQ(config.GetCustomConfig<tavik::DifficultsConfig>(), difficults.get());
    config.CustomConfigs.push_back(std::make_shared<DerivedTutorial>());
    // A derived object is not accepted for its base type, as a plain dynamic_cast would do.
    EXPECT_EQ(config.GetCustomConfig<tavik::TutorialConfig>(), nullptr);
    auto tutorial = std::make_shared<tavik::TutorialConfig>();
    config.CustomConfigs.push_back(tutorial);
    // The exact match is found although the derived entry stands before it.
    EXPECT_EQ(config.GetCustomConfig<tavik::TutorialConfig>(), tutorial.get());
}

TEST(GameConfigRecords, DifficultyLookup) {
    tavik::DifficultsConfig config;
    EXPECT_FALSE(config.GetDifficult(1));
    // Number 2 appears twice, and the lookup returns the first in list order.
    config.Difficults = {{1, "easy"}, {2, "normal"}, {2, "other"}};
    EXPECT_EQ(config.GetDifficult(2)->Title, "normal");
    std::vector<bool> seen(3, false);
    for (int i = 0; i < 200; ++i) {
        // No entry has number 9, so each call picks one at random from the whole list, the
        // duplicate number included. An empty list, as above, gives none.
        auto d = config.GetDifficult(9);
        ASSERT_TRUE(d);
        seen[d->Title == "easy" ? 0 : d->Title == "normal" ? 1 : 2] = true;
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true}));
}

}  // namespace
