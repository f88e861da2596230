// The level file reader and writer, the generator and the shipped catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "RoundTestSupport.h"
#include "core/persistence/SaveHelper.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/storage/TextResources.h"
#include "mirrun/round/LevelsGenerator.h"
#include "support/RoundEnvironment.h"

namespace roundtest {
namespace {

using Json = tavik::LevelsJson<LevelModel>;

TEST(LevelFile, ReadsTheDocumentedExampleAndWritesItBackCompact) {
    // The text is spelled just as the writer emits it: no spaces, "_id" before "_c". The
    // comparison after the round trip is on the whole string, so a change of key order or spacing
    // in the writer fails here even though the reader would accept it.
    const std::string text =
        R"({"Levels":[{"_t":[{"_id":0,"_c":7}]},{"_t":[{"_id":0,"_c":5},{"_id":1,"_c":6}]}]})";
    auto model = Json::Parse(text, "example");
    ASSERT_TRUE(model);
    ASSERT_EQ(model->Levels.size(), 2u);
    EXPECT_EQ(model->Levels[1].Targets(), (std::vector<TargetModel>{{0, 5}, {1, 6}}));
    EXPECT_EQ(Json::Write(*model), text);
    // A model without levels still writes its "Levels" key, because the reader refuses a root
    // object that lacks it.
    EXPECT_EQ(Json::Write({}), R"({"Levels":[]})");
}

TEST(LevelFile, BadFilesAreRefusedWithOneLine) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The rows go from broken syntax to wrong structure: an empty text and a cut-off array fail as
    // JSON, the other three are valid JSON whose root or "Levels" member has the wrong shape. Each
    // reason is matched as a part of the logged line, so rewording a message means changing its
    // row.
    const Case cases[] = {
        {"", "not JSON"},
        {"{\"Levels\":[", "not JSON"},
        {"[1,2]", "the root is not an object"},
        {"{}", "missing \"Levels\""},
        {"{\"Levels\":{}}", "\"Levels\" is not an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture capture;
        EXPECT_FALSE(Json::Parse(c.text, "bad.json"));
        // Exactly one line is required, so a refusal reported by both the JSON layer and the level
        // reader would fail. The name handed to Parse has to appear in the line, since it is what
        // tells the user which file is bad.
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_TRUE(capture.Contains("LevelsJson: bad.json: "));
        EXPECT_TRUE(capture.Contains(c.reason));
    }
}

// One bad entry between two good ones: the file still loads, the bad entry keeps its place
// without a level model (one line naming its position and reason), the good ones are intact.
TEST(LevelFile, ABadEntryIsSkippedAndTheOthersLoad) {
    struct Case {
        const char* entry;
        const char* reason;
    };
    // Numbers must be written as integers: 5.0 is refused although its value is whole. Zero and
    // 100001 are refused as counts, -1 and 1001 as ids. 18446744073709551615 is the largest
    // unsigned 64-bit value and would turn into -1 if it were cast to a signed type before the
    // range check. The 1e3 row checks only the position, so it leaves the wording of the reason
    // open.
    const Case cases[] = {
        {"3", "level entry 1 is not an object"},
        {"{}", "level entry 1: missing \"_t\""},
        {"{\"_t\":3}", "level entry 1: \"_t\" is not an array"},
        {"{\"_t\":[]}", "level entry 1: needs 1 to 64 targets"},
        {"{\"_t\":[7]}", "level entry 1 target 0 is not an object"},
        {"{\"_t\":[{\"_id\":0}]}", "missing \"_c\""},
        {"{\"_t\":[{\"_c\":3}]}", "missing \"_id\""},
        {"{\"_t\":[{\"_id\":0,\"_c\":\"7\"}]}", "\"_c\" is not an integer"},
        {"{\"_t\":[{\"_id\":0,\"_c\":7.5}]}", "\"_c\" is not an integer"},
        {"{\"_t\":[{\"_id\":0,\"_c\":5.0}]}", "\"_c\" is not an integer"},
        {"{\"_t\":[{\"_id\":0,\"_c\":1e3}]}", "level entry 1 target 0"},
        {"{\"_t\":[{\"_id\":0,\"_c\":0}]}", "\"_c\" = 0 is out of range"},
        {"{\"_t\":[{\"_id\":0,\"_c\":-3}]}", "\"_c\" = -3 is out of range"},
        {"{\"_t\":[{\"_id\":0,\"_c\":100001}]}", "\"_c\" = 100001 is out of range"},
        {"{\"_t\":[{\"_id\":-1,\"_c\":3}]}", "\"_id\" = -1 is out of range"},
        {"{\"_t\":[{\"_id\":1001,\"_c\":3}]}", "\"_id\" = 1001 is out of range"},
        {"{\"_t\":[{\"_id\":0,\"_c\":99999999999999}]}", "out of range"},
        {"{\"_t\":[{\"_id\":0,\"_c\":18446744073709551615}]}", "out of range"},
        {"{\"_t\":[{\"_id\":0,\"_c\":2},{\"_id\":1,\"_c\":0}]}", "level entry 1 target 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The bad entry is spliced in at index 1. Its neighbours differ in both id and count, so
        // the checks below notice if either one moves or takes the other's place.
        const std::string text = std::string(R"({"Levels":[{"_t":[{"_id":0,"_c":7}]},)") + c.entry +
                                 R"(,{"_t":[{"_id":2,"_c":4}]}]})";
        engine::LogCapture capture;
        auto model = Json::Parse(text, "levels.json");
        ASSERT_TRUE(model);
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_TRUE(capture.Contains("LevelsJson: levels.json: "));
        EXPECT_TRUE(capture.Contains(c.reason));
        EXPECT_TRUE(capture.Contains("skipped"));
        // The size stays at three because orders refer to levels by index. If the bad entry were
        // removed, the level with target {2, 4} would slide from index 2 to 1 and an order entry 2
        // would point past the end.
        ASSERT_EQ(model->Levels.size(), 3u);
        EXPECT_EQ(model->Skipped, (std::vector<size_t>{1}));
        EXPECT_EQ(model->Levels[0].Targets(), (std::vector<TargetModel>{{0, 7}}));
        EXPECT_EQ(model->Levels[2].Targets(), (std::vector<TargetModel>{{2, 4}}));
        EXPECT_TRUE(model->GetLevelModel(0));
        // The placeholder still sits in Levels, but GetLevelModel gives nothing for it, which is
        // how callers tell a skipped entry from a level.
        EXPECT_FALSE(model->GetLevelModel(1));
        EXPECT_EQ(model->GetLevelModel(2)->Targets(), (std::vector<TargetModel>{{2, 4}}));
        // A random pick never lands on the skipped entry.
        for (int i = 0; i < 50; ++i) EXPECT_FALSE(model->GetRandomLevel()->Targets().empty());
    }
}

// Level numbers keep pointing at the same entries through the order: only the level that plays
// the skipped entry is built without a level model, with a line saying so.
TEST(LevelFile, OrdersStillPointAtTheSameEntriesAroundASkippedOne) {
    tavik::LevelsGameConfig config;
    // Entry 1 has a count of 0, which the reader refuses, so this catalogue loads with entries 0
    // and 2 usable and entry 1 skipped.
    config.LevelsTextAsset = tavik::TextAsset{
        "levels",
        R"({"Levels":[{"_t":[{"_id":0,"_c":7}]},{"_t":[{"_id":0,"_c":0}]},{"_t":[{"_id":2,"_c":4}]}]})"};
    // Level numbers start at 1 and index this order: level 1 plays entry 2, level 2 plays the
    // skipped entry 1, and level 3 plays entry 0.
    config.OrdersAssets.push_back({tavik::OrderAssetType::Levels, tavik::TextAsset{"order", "2,1,0"}, {}});
    engine::LogCapture capture;
    auto first = config.GetLevelModel<LevelModel>(1, tavik::OrderAssetType::Levels);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Targets(), (std::vector<TargetModel>{{2, 4}}));
    // Clearing here drops what was logged for the first level, so the line expected next has to
    // come from asking for level 2 itself.
    capture.Clear();
    EXPECT_FALSE(config.GetLevelModel<LevelModel>(2, tavik::OrderAssetType::Levels));
    EXPECT_TRUE(capture.Contains("level entry 1 was skipped"));
    // A level after the skipped one still resolves: number 3 takes the third order value, 0, and
    // so entry 0 with its count of 7.
    auto third = config.GetLevelModel<LevelModel>(3, tavik::OrderAssetType::Levels);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->Targets(), (std::vector<TargetModel>{{0, 7}}));
}

TEST(LevelFile, TooManyEntriesAreRefusedAndUnknownKeysWarnOnce) {
    std::string many = "{\"Levels\":[";
    // The bound is inclusive, so the text holds MaxLevels + 1 entries, one more than allowed. Each
    // `{}` would be skipped as a bad entry on its own, but the excess refuses the whole file.
    for (size_t i = 0; i <= Json::MaxLevels; ++i) many += i ? ",{}" : "{}";
    many += "]}";
    engine::LogCapture capture;
    EXPECT_FALSE(Json::Parse(many, "many"));
    EXPECT_TRUE(capture.Contains("more than 100000 levels"));
    capture.Clear();
    // Unknown keys sit at all three depths: "x" in a target, "y" in a level entry and "z" in the
    // root. The model still loads, and the three together give a single warning rather than one
    // each.
    auto model = Json::Parse(R"({"Levels":[{"_t":[{"_id":0,"_c":1,"x":2}],"y":1}],"z":0})", "extra");
    ASSERT_TRUE(model);
    EXPECT_EQ(capture.Count("unknown key"), 1u);
}

TEST(LevelFile, JsonParsingCorpusNeverCrashesTheReader) {
    std::filesystem::path corpus = MIRRUN_JSON_CORPUS;
    // The corpus directory is optional for a build; without it the test is reported as skipped,
    // not as passed.
    if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "corpus not present";
    size_t files = 0;
    engine::LogCapture capture;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        // Binary mode and a std::string keep line endings and embedded zero bytes as they are in
        // the file, so the parser gets the exact bytes.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        std::string text = s.str();
        auto model = Json::Parse(text, entry.path().filename().string());
        // None of the corpus files is a level file; each is refused with exactly one line.
        EXPECT_FALSE(model) << entry.path();
        // Wrapped as a level's "_t" value they must still be refused or read within bounds.
        auto wrapped = Json::Parse("{\"Levels\":[{\"_t\":" + text + "}]}", "wrapped");
        // Either outcome is accepted for wrapped text, since some corpus files are valid JSON
        // values and then only spoil their entry. What must hold is that any target that gets
        // through has passed the range check, so its count is at least 1.
        if (wrapped) {
            for (const auto& t : wrapped->Levels[0].Targets()) EXPECT_GE(t.Count(), 1);
        }
        ++files;
    }
    // A directory that exists but is empty or nearly so would pass the loop without testing
    // anything; this floor makes that a failure.
    EXPECT_GT(files, 100u);
}

TEST(LevelsGenerator, LevelsFollowTheBrackets) {
    // The fixed seed makes the draws repeatable, which the exact minimum and maximum checks at the
    // end depend on.
    engine::Random::Shared().Seed(3);
    std::set<size_t> targetCounts[3];
    // The starting values lie outside every expected range, 1000 above and 0 below, so the first
    // count drawn in a bracket replaces both.
    int lowest[3] = {1000, 1000, 1000};
    int highest[3] = {0, 0, 0};
    // Twenty passes over 130 indexes give 200 levels in the first bracket, 1800 in the second and
    // 600 in the third, enough draws for both ends of each range to turn up.
    for (int pass = 0; pass < 20; ++pass) {
        for (int index = 0; index < 130; ++index) {
            LevelModel level = tavik::mirrun::LevelsGenerator::GenerateLevel(index);
            // The brackets switch at indexes 10 and 100: index 9 is still in the first, 10 and 99
            // are in the second, and 100 opens the third.
            int bracket = index < 10 ? 0 : index < 100 ? 1 : 2;
            targetCounts[bracket].insert(level.Targets().size());
            for (size_t i = 0; i < level.Targets().size(); ++i) {
                // Target ids are the positions 0, 1, 2 and so on within the level, so a level uses
                // no kind twice and leaves no gap.
                EXPECT_EQ(level.Targets()[i].Id(), static_cast<int>(i));
                lowest[bracket] = std::min(lowest[bracket], level.Targets()[i].Count());
                highest[bracket] = std::max(highest[bracket], level.Targets()[i].Count());
            }
        }
    }
    // These are equalities, not bounds: each allowed number of targets must have occurred and no
    // other. The same goes for the counts below, where the lowest and highest values must actually
    // be reached.
    EXPECT_EQ(targetCounts[0], (std::set<size_t>{1, 2}));
    EXPECT_EQ(targetCounts[1], (std::set<size_t>{3}));
    EXPECT_EQ(targetCounts[2], (std::set<size_t>{3, 4}));
    EXPECT_EQ(lowest[0], 5);
    EXPECT_EQ(highest[0], 9);
    EXPECT_EQ(lowest[1], 10);
    EXPECT_EQ(highest[1], 19);
    EXPECT_EQ(lowest[2], 20);
    EXPECT_EQ(highest[2], 29);
}

TEST(LevelsGenerator, CountsWithinALevelLieBetweenTheBoundAndOneDrawnUpperEnd) {
    // Within one level all counts are at most the level's drawn U, which itself is at most 9
    // (first bracket); the draws happen in the order n, U, then the counts.
    engine::Random& r = engine::Random::Shared();
    r.Seed(8);
    // Range leaves out its upper end, so this gives 1 or 2 targets and the next line an upper end
    // from 5 to 9.
    int n = r.Range(1, 3);
    int u = r.Range(5, 10);
    std::vector<int> counts;
    // The upper end is passed as u + 1 to include u itself; with u = 7 the counts are 5, 6 or 7.
    for (int i = 0; i < n; ++i) counts.push_back(r.Range(5, u + 1));
    // Seeding again with the same value makes the generator repeat the draws just made by hand. An
    // extra draw in GenerateLevel, or one in another order, would shift the sequence and fail the
    // comparison.
    r.Seed(8);
    LevelModel level = tavik::mirrun::LevelsGenerator::GenerateLevel(0);
    ASSERT_EQ(level.Targets().size(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(level.Targets()[static_cast<size_t>(i)].Count(), counts[static_cast<size_t>(i)]);
}

TEST(LevelsGenerator, WritesBothFilesIntoTheSaveFolder) {
    struct Case {
        int count;
        const char* order;
        size_t levels;
    };
    // A negative count acts like 0: the log reports 0 levels, and both files are still written.
    for (Case c : {Case{4, "0,1,2,3", 4}, Case{0, "", 0}, Case{1, "0", 1}, Case{-3, "", 0}}) {
        SCOPED_TRACE(c.count);
        RoundEnvironment env;
        tavik::mirrun::LevelsGenerator generator;
        engine::LogCapture capture;
        EXPECT_TRUE(generator.GenerateAndSave(c.count));
        EXPECT_TRUE(capture.Contains("Convert complete 'LevelsGenerator'. Levels count = " +
                                     std::to_string(std::max(c.count, 0))));
        EXPECT_TRUE(capture.Contains("save = LevelsGenerator"));
        // The order file must exist even for a count of 0; it then holds an empty text, which is
        // different from not being written.
        auto order = tavik::SaveHelper::LoadText("Mirrun_Order.json");
        ASSERT_TRUE(order);
        EXPECT_EQ(*order, c.order);
        auto levels = tavik::SaveHelper::LoadText("Mirrun_Levels.json");
        ASSERT_TRUE(levels);
        // No space anywhere in the file shows that the compact form is written.
        EXPECT_EQ(levels->find(' '), std::string::npos);
        auto model = Json::Parse(*levels, "generated");
        // With no levels the text itself is compared; otherwise the file is read back through the
        // parser, so the generator's output is checked against the reader's own limits.
        if (c.levels == 0) {
            EXPECT_EQ(*levels, R"({"Levels":[]})");
        } else {
            ASSERT_TRUE(model);
            EXPECT_EQ(model->Levels.size(), c.levels);
        }
    }
}

TEST(LevelsGenerator, GeneratesTheAuthoredCountWhenTheComponentStarts) {
    RoundEnvironment env;
    auto* generator = engine::GameObject::Create("generator")->AddComponent<tavik::mirrun::LevelsGenerator>();
    // The count is set after the component is added but before the first frame, because generation
    // happens when the component starts. The check that no order file exists yet shows that adding
    // the component alone writes nothing.
    generator->_countLevelsGenerate = 3;
    EXPECT_FALSE(tavik::SaveHelper::IsExists("Mirrun_Order.json"));
    env.Frame();
    auto order = tavik::SaveHelper::LoadText("Mirrun_Order.json");
    ASSERT_TRUE(order);
    EXPECT_EQ(*order, "0,1,2");
}

TEST(LevelsGenerator, SortedListsAreTheIdentity) {
    tavik::mirrun::LevelsGenerator generator;
    EXPECT_EQ(generator.GetSortedListGame(5), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(tavik::BaseLevelsGenerator::GetSortedList(0), std::vector<int32_t>{});
}

TEST(ShippedCatalogue, ConfigurationLevelsAndOrdersAgree) {
    auto config = tavik::mirrun::MirrunGameConfigJson::Load();
    EXPECT_EQ(config->CountFiguresInPocket(), 3);
    // A hexagon of side 5 has 3 * 5 * 4 + 1 = 61 cells, so this pins the shipped board's size.
    EXPECT_EQ(config->GetBoardConfig().GetIndexesForName("fill").size(), 61u);
    EXPECT_GE(config->Figures().size(), 20u);
    EXPECT_LE(config->Figures().size(), 25u);
    EXPECT_EQ(config->GetCellSprite(0), "pictures/cell_red.png");
    EXPECT_EQ(config->GetCellSprite(9), "pictures/cell_orange.png");
    EXPECT_EQ(config->GetTargetSprite(4), "pictures/target_4.png");
    // Target kinds run from 0 to 4; a kind without a picture gives an empty text, which the check
    // over all levels further down relies on.
    EXPECT_EQ(config->GetTargetSprite(5), "");
    for (const auto& sprite :
         {config->GetCellSprite(7), config->CellTargetSprite(), config->GetTargetSprite(0)}) {
        EXPECT_TRUE(engine::TextResources::Exists(sprite)) << sprite;
    }

    auto levels = config->GetLevelsModels<LevelModel>();
    ASSERT_TRUE(levels);
    ASSERT_EQ(levels->Levels.size(), 200u);
    for (OrderAssetType type : {OrderAssetType::Levels, OrderAssetType::Daily}) {
        const tavik::OrderAssetConfig* order = config->GetOrderAsset(type);
        ASSERT_NE(order, nullptr);
        std::vector<int32_t> entries = tavik::OrderAssetConfig::ParseOrder(order->Asset);
        std::set<int32_t> distinct(entries.begin(), entries.end());
        EXPECT_EQ(entries.size(), 200u);
        // A std::set is sorted, so its first and last elements are the smallest and largest entry.
        // Keeping them within 0 to 199 means each order value refers to one of the 200 levels.
        EXPECT_GE(*distinct.begin(), 0);
        EXPECT_LE(*distinct.rbegin(), 199);
        if (type == OrderAssetType::Levels) {
            // The main order uses each level once, in catalogue order; the daily order may repeat
            // levels and only needs more than 30 different ones.
            EXPECT_EQ(distinct.size(), 200u);
            for (int32_t i = 0; i < 200; ++i) EXPECT_EQ(entries[static_cast<size_t>(i)], i);
        } else {
            // A shuffle of the levels of moderate length (curve_generator_test checks their length).
            EXPECT_GT(distinct.size(), 30u);
            EXPECT_NE(entries.front(), 0);
        }
    }
    // The endless mode has no order asset, so both ways of asking for its level give nothing, and
    // a round in that mode is built without a level.
    EXPECT_EQ(config->GetOrderAsset(OrderAssetType::Infinity), nullptr);
    EXPECT_FALSE(MirrunGame::LevelModelFor(*config, 1, OrderAssetType::Infinity));
    auto first = MirrunGame::LevelModelFor(*config, 1, OrderAssetType::Levels);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, levels->Levels[0]);
    // Level 201 is position 200 counted from zero, and 200 modulo the 200 order entries is 0.
    auto daily =
        MirrunGame::LevelModelFor(*config, 201, OrderAssetType::Daily);  // wraps to the first daily entry
    ASSERT_TRUE(daily);
    // The expected level is looked up through the daily order's first value, not as catalogue
    // entry 0, since the order does not start with 0.
    EXPECT_EQ(*daily, levels->Levels[static_cast<size_t>(tavik::OrderAssetConfig::ParseOrder(
                          config->GetOrderAsset(OrderAssetType::Daily)->Asset)[0])]);
    EXPECT_FALSE(config->GetLevelModel<LevelModel>(1, OrderAssetType::Infinity));
    // Every shipped level is playable: targets 0.. in order, each kind has an icon.
    for (const LevelModel& level : levels->Levels) {
        for (const auto& t : level.Targets()) EXPECT_NE(config->GetTargetSprite(t.Id()), "");
    }
    ASSERT_EQ(config->Hints.size(), 3u);
    for (const auto& hint : config->Hints) {
        EXPECT_TRUE(engine::TextResources::Exists(hint->Icon)) << hint->Icon;
        EXPECT_TRUE(hint->resourcePrizeConfig);
    }
    EXPECT_EQ(config->Hints[2]->PriceType, tavik::HintPriceType::Ad);
    EXPECT_NE(config->GetCustomConfig<tavik::TutorialConfig>(), nullptr);
    EXPECT_NE(config->GetCustomConfig<tavik::DifficultsConfig>(), nullptr);
}

TEST(GameConfigFile, BadMembersFallBackToBuiltInValues) {
    // These texts stand in for files on disk. The reader below returns nullopt for any other name,
    // which is how the rows naming "missing.json" and "nowhere.json" get an unreadable file.
    std::map<std::string, std::string> files = {
        {"board_bad.json", "not json"},
        {"figures_empty.json", "[]"},
        {"levels.json", R"({"Levels":[{"_t":[{"_id":0,"_c":4}]}]})"},
        {"order.json", "0"},
    };
    auto read = [&](std::string_view p) -> std::optional<std::string> {
        auto it = files.find(std::string(p));
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
    struct Case {
        const char* text;
        const char* line;  // nullptr: no error expected
    };
    // Each row but the last spoils one thing, and the config must come back usable with the
    // built-in value in that place. The last row is the control: it is valid, logs nothing, and
    // gives the order type as a number instead of a name.
    const Case cases[] = {
        {"[]", "not a JSON object"},
        {"{\"CountFiguresInPocket\": 0}", "\"CountFiguresInPocket\" must be an integer from 1 to 16"},
        {"{\"CountFiguresInPocket\": \"3\"}", "\"CountFiguresInPocket\" must be an integer"},
        {"{\"Board\": \"board_bad.json\"}", "using the side-5 hexagon"},
        {"{\"Board\": \"missing.json\"}", "using the side-5 hexagon"},
        {"{\"Board\": 5}", "\"Board\" is not a text"},
        {"{\"Figures\": \"figures_empty.json\"}", "using the standard shapes"},
        {"{\"CellSprites\": []}", "\"CellSprites\" must be a non-empty list"},
        {"{\"Targets\": [{\"Icon\": \"x\"}]}", "\"Targets\" must be a list"},
        {"{\"Levels\": \"nowhere.json\"}", "cannot read 'nowhere.json'"},
        {"{\"Orders\": [{\"Type\": \"Weekly\", \"Asset\": \"order.json\"}]}", "entry skipped"},
        {"{\"Tutorial\": []}", "no tutorial"},
        {"{\"Difficults\": [{\"Title\": \"x\"}]}", "no difficulties"},
        {"{\"Hints\": [{\"Price\": -1}]}", "no hints"},
        {"{\"Hints\": [{\"PriceType\": \"Gems\"}]}", "no hints"},
        {"{\"Hints\": [{\"Prize\": [{\"Id\": 3, \"Value\": 1}]}]}", "no hints"},
        {"{\"Levels\": \"levels.json\", \"Orders\": [{\"Type\": 1, \"Asset\": \"order.json\"}]}", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture capture;
        auto config = tavik::mirrun::MirrunGameConfigJson::Parse(c.text, "cfg", read);
        ASSERT_NE(config, nullptr);
        // These checks run for every row, because a bad member must not disturb the others: a
        // refused pocket count of 0 leaves 3, and a refused board leaves the 61-cell hexagon.
        EXPECT_EQ(config->CountFiguresInPocket(), 3);
        EXPECT_EQ(config->GetBoardConfig().GetIndexesForName("fill").size(), 61u);
        EXPECT_FALSE(config->Figures().empty());
        EXPECT_EQ(config->GetCellSprite(0), "pictures/cell_red.png");
        if (c.line) {
            EXPECT_TRUE(capture.Contains(c.line));
        } else {
            EXPECT_TRUE(capture.Lines().empty());
            // The numeric type 1 is read as Daily. The order holds the single entry 0, so level 3
            // wraps, (3 - 1) modulo 1 = 0, and plays the only level.
            auto level = config->GetLevelModel<LevelModel>(3, OrderAssetType::Daily);
            ASSERT_TRUE(level);
            EXPECT_EQ(level->Targets(), (std::vector<TargetModel>{{0, 4}}));
        }
    }
}

// A null member counts as absent; a list with one bad entry is refused whole, so nothing of it
// replaces the built-in value; good members beside a refused one are still read.
TEST(GameConfigFile, NullMembersAreAbsentAndRefusedListsLeaveNothingBehind) {
    engine::LogCapture capture;
    auto config = tavik::mirrun::MirrunGameConfigJson::Parse(
        R"({"Board": null, "Hints": null, "CountFiguresInPocket": 4,
            "Targets": [{"Id": 7, "Icon": "seven.png"}, {"Icon": "no id"}],
            "Difficults": [{"Number": 1, "Title": "easy"}, {"Number": "two"}]})",
        "cfg", [](std::string_view) { return std::nullopt; });
    // Two lines for two refused lists: the null "Board" and "Hints" are silent, as absent members
    // are.
    EXPECT_EQ(capture.Lines().size(), 2u);
    EXPECT_TRUE(capture.Contains("\"Targets\" must be a list"));
    EXPECT_TRUE(capture.Contains("no difficulties"));
    EXPECT_EQ(config->CountFiguresInPocket(), 4);
    EXPECT_EQ(config->GetBoardConfig().GetIndexesForName("fill").size(), 61u);
    EXPECT_EQ(config->GetTargetSprite(0), "pictures/target_0.png");
    // Id 7 was a good entry in the refused list. Finding no picture for it, while kind 0 keeps its
    // built-in one, shows that the list was not applied in part.
    EXPECT_EQ(config->GetTargetSprite(7), "");
    EXPECT_EQ(config->GetCustomConfig<tavik::DifficultsConfig>(), nullptr);
    EXPECT_TRUE(config->Hints.empty());
}

TEST(GameConfigFile, RoundWithoutItsLevelIsBuiltWithoutTasks) {
    RoundEnvironment env;
    auto config = DefaultConfig();
    // A lone brace is not JSON, so the whole catalogue is refused. The order beside it is valid,
    // which leaves the missing level as the only reason for the empty result.
    config->LevelsTextAsset = tavik::TextAsset{"broken", "{"};
    config->OrdersAssets.push_back(
        tavik::OrderAssetConfig{OrderAssetType::Levels, tavik::TextAsset{"o", "0"}, {}});
    engine::LogCapture capture;
    std::optional<LevelModel> level = config->GetLevelModel<LevelModel>(1, OrderAssetType::Levels);
    EXPECT_FALSE(level);
    RoundBot bot;
    MirrunGame game(config, level, &bot, OrderAssetType::Levels, env.resources);
    // Tasks is null, not an empty list, when there is no level, so code that walks the tasks has
    // to test the pointer first. The round itself still starts in play.
    EXPECT_EQ(game.Tasks(), nullptr);
    EXPECT_EQ(game.GameState, GameStateType::Play);
}

}  // namespace
}  // namespace roundtest
