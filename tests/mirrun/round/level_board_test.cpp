// A level's own board: read and written with the level file, dropped alone when it is bad, used
// by the level's rounds instead of the configured board (never by the endless round), and the
// plates of the board outlines in the game configuration.
#include <gtest/gtest.h>

#include <map>

#include "RoundTestSupport.h"
#include "engine/base/Log.h"
#include "engine/storage/TextResources.h"
#include "mirrun/rules/BoardConfigJson.h"
#include "support/RoundEnvironment.h"

namespace roundtest {
namespace {

using Json = tavik::LevelsJson<LevelModel>;
using tavik::HexBoardConfig;
using tavik::HexGrids;

// The small hexagon with three of its cells pre-filled.
HexBoardConfig SmallBoardWithPrefilled() {
    HexBoardConfig grid = *HexGrids::Outline("hex4");
    int n = 0;
    for (auto& code : grid.Cells)
        if (code == "1" && ++n % 12 == 0) code = "2";
    return grid;
}

TEST(LevelBoard, ALevelsBoardIsReadAndWrittenWithItsLevel) {
    LevelModel withBoard = Level({{0, 5}, {1, 6}});
    withBoard._b = SmallBoardWithPrefilled();
    tavik::LevelsModel<LevelModel> model;
    model.Levels = {Level({{0, 7}}), withBoard};
    const std::string text = Json::Write(model);
    // The level without a board is written as before; the board goes without authoring colours.
    EXPECT_EQ(
        text.rfind(R"({"Levels":[{"_t":[{"_id":0,"_c":7}]},{"_t":[{"_id":0,"_c":5},{"_id":1,"_c":6}],"_b":{)",
                   0),
        0u);
    EXPECT_EQ(text.find("Color"), std::string::npos);

    engine::LogCapture capture;
    const auto read = Json::Parse(text, "levels.json");
    ASSERT_TRUE(read);
    EXPECT_TRUE(capture.Lines().empty());
    ASSERT_EQ(read->Levels.size(), 2u);
    EXPECT_FALSE(read->Levels[0].Board());
    ASSERT_TRUE(read->Levels[1].Board());
    EXPECT_EQ(read->Levels[1].Board()->Cells, withBoard._b->Cells);
    EXPECT_EQ(read->Levels[1].Board()->Size, withBoard._b->Size);
    EXPECT_EQ(read->Levels[1].Board()->GetIndexesForName("test").size(), 3u);
    EXPECT_EQ(Json::Write(*read), text);
}

// A bad board never costs the level: it keeps its targets and plays on the configured board.
TEST(LevelBoard, ABadBoardIsDroppedAndTheLevelKeepsItsTargets) {
    const char* const boards[] = {
        "3",
        "{}",
        R"({"Types":[{"Name":"fill","Value":"1"}],"Size":{"x":2,"y":2},"Cells":["1","1","1"]})",
        R"({"Types":[{"Name":"fill","Value":"1"}],"Size":{"x":-1,"y":2},"Cells":[]})",
        // No free cell: all pre-filled, or no "fill" type at all.
        R"({"Types":[{"Name":"fill","Value":"1"},{"Name":"test","Value":"2"}],"Size":{"x":1,"y":2},"Cells":["2","2"]})",
        R"({"Types":[{"Name":"empty","Value":"0"}],"Size":{"x":1,"y":1},"Cells":["0"]})",
    };
    for (const char* board : boards) {
        SCOPED_TRACE(board);
        const std::string text = std::string(R"({"Levels":[{"_t":[{"_id":1,"_c":4}],"_b":)") + board +
                                 R"(},{"_t":[{"_id":0,"_c":2}]}]})";
        engine::LogCapture capture;
        const auto model = Json::Parse(text, "levels.json");
        ASSERT_TRUE(model);
        EXPECT_TRUE(capture.Contains("level entry 0: the board"));
        EXPECT_TRUE(model->Skipped.empty());
        ASSERT_EQ(model->Levels.size(), 2u);
        EXPECT_EQ(model->Levels[0].Targets(), (std::vector<TargetModel>{{1, 4}}));
        EXPECT_FALSE(model->Levels[0].Board());
        EXPECT_EQ(model->Levels[1].Targets(), (std::vector<TargetModel>{{0, 2}}));
    }
}

TEST(LevelBoard, LevelRoundsPlayOnTheLevelsBoardAndTheEndlessRoundOnTheConfigured) {
    RoundEnvironment env;
    LevelModel level = Level({{0, 3}});
    level._b = SmallBoardWithPrefilled();
    struct Case {
        OrderAssetType type;
        std::optional<LevelModel> model;
        size_t cells;
        size_t occupied;
    };
    const Case cases[] = {
        {OrderAssetType::Levels, level, 37, 3},
        {OrderAssetType::Daily, level, 37, 3},
        {OrderAssetType::Infinity, level, 61, 0},
        {OrderAssetType::Levels, Level({{0, 3}}), 61, 0},  // a level without a board
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tavik::ToString(c.type));
        engine::Random::Shared().Seed(9);
        RoundBot bot;
        MirrunGame game(DefaultConfig(), c.model, &bot, c.type, env.resources);
        bot.Attach(game);
        EXPECT_EQ(game.GetBoard().Cells().size(), c.cells);
        size_t occupied = 0;
        for (const auto& bc : game.GetBoard().Cells()) occupied += bc->IsFree() ? 0 : 1;
        EXPECT_EQ(occupied, c.occupied);
        // Drops land on that board and the round goes on by its rules.
        EXPECT_GT(bot.PlayUntilEnd(40), 3);
    }
}

TEST(LevelBoard, TheConfigurationNamesAPlatePerBoardOutline) {
    std::map<std::string, std::string> files = {
        {"ring.json", tavik::BoardConfigJson::ToText(*HexGrids::Outline("ring"))},
        {"hex4.json", tavik::BoardConfigJson::ToText(*HexGrids::Outline("hex4"))},
    };
    auto read = [&](std::string_view p) -> std::optional<std::string> {
        auto it = files.find(std::string(p));
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
    engine::LogCapture capture;
    auto config = tavik::mirrun::MirrunGameConfigJson::Parse(
        R"({"BoardPlates": [{"Board": "ring.json", "Plate": "ring.png"}, {"Board": "missing.json", "Plate": "x.png"},
                            {"Board": "hex4.json"}, {"Board": "hex4.json", "Plate": "hex4.png"}]})",
        "cfg", read);
    EXPECT_EQ(capture.Count("entry skipped"), 2u);
    ASSERT_EQ(config->_boardPlates.size(), 2u);
    const auto outline = [](const char* name) {
        return HexGrids::Outline(name)->GetIndexesForNames({"fill", "test"});
    };
    ASSERT_NE(config->GetBoardPlate(outline("ring")), nullptr);
    EXPECT_EQ(*config->GetBoardPlate(outline("ring")), "ring.png");
    EXPECT_EQ(*config->GetBoardPlate(SmallBoardWithPrefilled().GetIndexesForNames({"fill", "test"})),
              "hex4.png");
    EXPECT_EQ(config->GetBoardPlate(outline("diamond")), nullptr);
    capture.Clear();
    config =
        tavik::mirrun::MirrunGameConfigJson::Parse(R"({"BoardPlates": {"Board": "ring.json"}})", "cfg", read);
    EXPECT_TRUE(capture.Contains("no board plates"));
    EXPECT_TRUE(config->_boardPlates.empty());
}

// Every shipped outline has its grid file and a plate picture in the shipped configuration.
TEST(LevelBoard, EveryShippedOutlineHasAPlate) {
    const auto config = tavik::mirrun::MirrunGameConfigJson::Load();
    for (const auto& outline : HexGrids::BoardOutlines()) {
        SCOPED_TRACE(outline.name);
        const std::string* plate = config->GetBoardPlate(outline.grid.GetIndexesForNames({"fill", "test"}));
        ASSERT_NE(plate, nullptr);
        EXPECT_TRUE(engine::TextResources::Exists(*plate)) << *plate;
    }
}

}  // namespace
}  // namespace roundtest
