/*
 * Checks a board grid kept as a flat list of text codes: looking codes up, editing them, and
 * carrying the grid to JSON and back. Lookups go from a position to a code, from a code to its
 * type, and from a type's name back to positions. Edits work on the list in place and report
 * through the log when they cannot be done. The JSON tests expect either a grid or no result with
 * one log line, so a LogCapture must exist before the call it observes and is cleared or made anew
 * before lines are counted again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "mirrun/rules/BoardConfig.h"
#include "mirrun/rules/BoardConfigJson.h"
#include "mirrun/rules/HexGrids.h"
#include "support/TempFolder.h"

namespace {

using engine::Vec2Int;
using tavik::BoardConfig;
using tavik::BoardConfigJson;
using tavik::HexBoardConfig;

// Two columns of three cells, each with its own letter, so a wrong index shows up as a wrong
// letter. Only "a" and "f" are codes of a type here; "b" to "e" have none, and no cell holds the
// hole code.
HexBoardConfig SixCells() {
    HexBoardConfig c;
    c.Types = {{"empty", "a"}, {"fill", "f"}, {"hole", "h"}};
    c.Size = {2, 3};
    c.Cells = {"a", "b", "c", "d", "e", "f"};
    return c;
}

TEST(BoardConfigGrid, ColumnMajorValues) {
    const HexBoardConfig c = SixCells();
    struct Case {
        int i, j;
        const char* value;
    };
    // A position (i, j) is entry i * 3 + j, so (1, 0) is entry 3, "d". Positions outside the grid
    // give an empty text, and (0, -1) must not slip into a neighbouring column.
    for (Case k : {Case{0, 0, "a"}, Case{0, 2, "c"}, Case{1, 0, "d"}, Case{1, 2, "f"}, Case{2, 0, ""},
                   Case{-1, 0, ""}, Case{0, -1, ""}}) {
        EXPECT_EQ(c.GetCellValue(k.i, k.j), k.value) << k.i << "," << k.j;
    }
    EXPECT_EQ(c.GetIndex(1, 2), 5);
    ASSERT_NE(c.GetCellType("f"), nullptr);
    EXPECT_EQ(c.GetCellType("f")->Name, "fill");
    EXPECT_EQ(c.GetCellType("F"), nullptr);  // case-sensitive
    EXPECT_EQ(c.GetCellType("zz"), nullptr);
}

TEST(BoardConfigGrid, IndexesByNameFollowGridOrder) {
    HexBoardConfig c = SixCells();
    c.Cells = {"a", "f", "a", "f", "f", "a"};
    // The fill codes are entries 1, 3 and 4. With three cells to a column these are (0, 1), (1, 0)
    // and (1, 1).
    EXPECT_EQ(c.GetIndexesForName("fill"), (std::vector<Vec2Int>{{0, 1}, {1, 0}, {1, 1}}));
    EXPECT_TRUE(c.GetIndexesForName("test").empty());
    // Several types may share a name; their codes are all accepted, in the order of Types.
    c.Types.push_back({"fill", "g"});
    c.Cells[5] = "g";
    EXPECT_EQ(c.GetValuesForNames({"fill"}), (std::vector<std::string>{"f", "g"}));
    EXPECT_EQ(c.GetIndexesForName("fill"), (std::vector<Vec2Int>{{0, 1}, {1, 0}, {1, 1}, {1, 2}}));
    // The order of the names does not matter and a name without cells adds nothing: "hole" is
    // asked for first, yet the result is just the two "a" cells in grid order.
    EXPECT_EQ(c.GetIndexesForNames({"hole", "empty"}), (std::vector<Vec2Int>{{0, 0}, {0, 2}}));
    // A short list reads as empty codes past its end; a type whose code is empty matches them.
    c.Cells.resize(4);
    c.Types.push_back({"blank", ""});
    // Four codes are left, so entries 4 and 5 are the ones past the end, which are (1, 1) and (1,
    // 2).
    EXPECT_EQ(c.GetIndexesForName("blank"), (std::vector<Vec2Int>{{1, 1}, {1, 2}}));
}

TEST(BoardConfigAuthoring, CellToNextValueCycles) {
    HexBoardConfig c = SixCells();
    // The next code follows the order of Types, here a, f, h, and not the alphabet or the other
    // cells.
    c.CellToNextValue(0, 0);
    EXPECT_EQ(c.Cells[0], "f");
    c.CellToNextValue(0, 0);
    EXPECT_EQ(c.Cells[0], "h");
    c.CellToNextValue(0, 0);  // the last type wraps to the first
    EXPECT_EQ(c.Cells[0], "a");
    c.CellToNextValue(0, 1);  // "b" is no type's code: it becomes the first type
    EXPECT_EQ(c.Cells[1], "a");

    engine::LogCapture log;
    // Column 2 does not exist: 2 * 3 + 0 gives 6, one past the last of the six entries, and the
    // log line reports that number.
    c.CellToNextValue(2, 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "bad index = 6    cells count = 6");
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);

    HexBoardConfig noTypes = SixCells();
    noTypes.Types.clear();
    log.Clear();
    noTypes.CellToNextValue(0, 0);
    // With no types there is no code to move to, so the cells stay as they were.
    EXPECT_EQ(noTypes.Cells, SixCells().Cells);
    EXPECT_TRUE(log.Contains("Not types for fill board"));
}

TEST(BoardConfigAuthoring, RefreshCellsCopiesByListPosition) {
    engine::LogCapture log;
    HexBoardConfig c = SixCells();
    c.Cells = {"1", "2", "3", "4"};
    c.RefreshCells();
    // The first four codes keep their places, though no type has them, and the two new entries
    // take the code of the first type, "a".
    EXPECT_EQ(c.Cells, (std::vector<std::string>{"1", "2", "3", "4", "a", "a"}));
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines()[0].text, "RefreshCells");
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);

    c.Cells = {"1", "2", "3", "4", "5", "6", "7", "8"};
    c.RefreshCells();
    // A list that is too long is cut at the end to 2 * 3 = 6 entries.
    EXPECT_EQ(c.Cells, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));

    HexBoardConfig noTypes = SixCells();
    noTypes.Types.clear();
    // The two calls above have logged already; without clearing, their lines would mix with those
    // of this call.
    log.Clear();
    noTypes.RefreshCells();
    EXPECT_EQ(noTypes.Cells, SixCells().Cells);
    EXPECT_EQ(log.Count("Not types for fill board"), 1u);

    // Two negative sides are no size; a size past the bound changes nothing.
    HexBoardConfig negative = SixCells();
    // The product of -2 and -3 is 6, which equals the present count, so a check of the product
    // alone would keep the cells. The expected result is an empty list.
    negative.Size = {-2, -3};
    negative.RefreshCells();
    EXPECT_TRUE(negative.Cells.empty());
    HexBoardConfig huge = SixCells();
    // This asks for ten billion cells, more than a 32-bit int can count, so the bound has to hold
    // before a product of that width is relied on.
    huge.Size = {100000, 100000};
    huge.RefreshCells();
    EXPECT_EQ(huge.Cells, SixCells().Cells);
}

TEST(BoardConfigJsonFiles, RoundTrip) {
    HexBoardConfig c = SixCells();
    c.Cells = {"a", "f", "h", "f", "f", "a"};
    // These fractions are exact in binary, so the colour can be compared for equality after its
    // trip through text.
    c.Types[1].Color = engine::Color{0.25f, 0.5f, 0.75f, 1.f};
    engine::LogCapture log;
    const auto back = BoardConfigJson::Parse(BoardConfigJson::ToText(c), "memory");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Size, c.Size);
    EXPECT_EQ(back->Cells, c.Cells);
    ASSERT_EQ(back->Types.size(), 3u);
    EXPECT_EQ(back->Types[1].Name, "fill");
    EXPECT_EQ(back->Types[1].Value, "f");
    EXPECT_EQ(back->Types[1].Color, c.Types[1].Color);
    // Writing and reading back a well-formed grid gives no warning either.
    EXPECT_TRUE(log.Lines().empty());

    const testsupport::TempFolder temp("mirrun-rules-");
    const std::filesystem::path dir = temp.Path();
    const std::string one = (dir / "one.json").string();
    const std::string list = (dir / "list.json").string();
    testsupport::WriteBytes(one, BoardConfigJson::ToText(c));
    const auto loaded = BoardConfigJson::LoadFile(one);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->Cells, c.Cells);
    const auto shapes = tavik::HexGrids::StandardFigureShapes();
    testsupport::WriteBytes(list, BoardConfigJson::ListToText(shapes));
    const auto loadedList = BoardConfigJson::LoadListFile(list);
    ASSERT_TRUE(loadedList.has_value());
    ASSERT_EQ(loadedList->size(), shapes.size());
    // Only the count and the last grid are compared, which is enough to show a list that was cut
    // short or shifted.
    EXPECT_EQ(loadedList->back().Cells, shapes.back().Cells);

    // A missing file and one past the size bound are one line each.
    log.Clear();
    EXPECT_FALSE(BoardConfigJson::LoadFile((dir / "missing.json").string()).has_value());
    EXPECT_EQ(log.Lines().size(), 1u);
    const std::string big = (dir / "big.json").string();
    { std::ofstream(big) << "{}"; }
    // Growing the file sets its size without writing the bytes out. The inner block above has
    // closed the stream first, so a late flush cannot interfere.
    std::filesystem::resize_file(big, BoardConfigJson::MaxFileBytes + 1);
    log.Clear();
    EXPECT_FALSE(BoardConfigJson::LoadFile(big).has_value());
    ASSERT_EQ(log.Lines().size(), 1u);
    // The content would be refused as a grid anyway, so the wording is checked to show that the
    // size was the reason.
    EXPECT_NE(log.Lines()[0].text.find("more than"), std::string::npos);
}

TEST(BoardConfigJsonFiles, UnknownKeysAreOneWarning) {
    engine::LogCapture log;
    const auto c = BoardConfigJson::Parse(
        R"({"Types":[{"Name":"fill","Value":"1","Extra":1}],"Size":{"x":1,"y":1,"z":4},"Cells":["1"],"Note":"x"})",
        "memory");
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->GetIndexesForName("fill"), (std::vector<Vec2Int>{{0, 0}}));
    // Unknown keys at the top and inside Size are gathered into a single line, and the grid is
    // still returned.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find("Note"), std::string::npos);
    EXPECT_NE(log.Lines()[0].text.find("Size.z"), std::string::npos);

    // Codes of no type are kept (those positions have no type) with one warning naming the first.
    log.Clear();
    const auto odd = BoardConfigJson::Parse(
        R"({"Types":[{"Name":"fill","Value":"1"}],"Size":{"x":2,"y":2},"Cells":["1","1","x","y"]})",
        "memory");
    ASSERT_TRUE(odd.has_value());
    EXPECT_EQ(odd->GetIndexesForName("fill"), (std::vector<Vec2Int>{{0, 0}, {0, 1}}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    // With two cells to a column, "x" is entry 2, which is (1, 0), and "y" is counted but not
    // named.
    EXPECT_NE(log.Lines()[0].text.find("2 cells hold a code of no type (first \"x\" at (1, 0))"),
              std::string::npos)
        << log.Lines()[0].text;
}

TEST(BoardConfigJsonFiles, MalformedGridsAreOneLineAndNoResult) {
    struct Case {
        const char* name;
        const char* text;
        const char* reason;  // a fragment of the log line
    };
    // Each text is meant to fail for one reason. Where two could apply, the fragment fixes which
    // is reported: 1000 by 1000 with an empty list must be refused for its size, not for holding 0
    // entries. The huge side, 5000000000, does not fit in 32 bits.
    const Case cases[] = {
        {"empty text", "", "not JSON"},
        {"not JSON", "grid: 3", "not JSON"},
        {"truncated", R"({"Types":[{"Name":"fill")", "not JSON"},
        {"array at the top", "[1, 2]", "must be a JSON object"},
        {"missing Cells", R"({"Types":[],"Size":{"x":0,"y":0}})", "needs the keys"},
        {"Size not an object", R"({"Types":[],"Size":[1,1],"Cells":["1"]})", "\"Size\" must be"},
        {"negative size", R"({"Types":[],"Size":{"x":-1,"y":2},"Cells":[]})", "whole numbers"},
        {"fractional size", R"({"Types":[],"Size":{"x":1.5,"y":2},"Cells":[]})", "whole numbers"},
        {"size as text", R"({"Types":[],"Size":{"x":"1","y":2},"Cells":[]})", "whole numbers"},
        {"huge side", R"({"Types":[],"Size":{"x":5000000000,"y":1},"Cells":[]})", "whole numbers"},
        {"too many cells", R"({"Types":[],"Size":{"x":1000,"y":1000},"Cells":[]})", "larger than"},
        {"list too short", R"({"Types":[],"Size":{"x":2,"y":2},"Cells":["1","1","1"]})", "holds 3 entries"},
        {"list too long", R"({"Types":[],"Size":{"x":1,"y":1},"Cells":["1","1"]})", "holds 2 entries"},
        {"cell not a text", R"({"Types":[],"Size":{"x":1,"y":1},"Cells":[1]})", "must be a text"},
        {"Cells not a list", R"({"Types":[],"Size":{"x":1,"y":1},"Cells":"1"})", "must be a list"},
        {"Types not a list", R"({"Types":{},"Size":{"x":0,"y":0},"Cells":[]})", "must be a list"},
        {"type without Value", R"({"Types":[{"Name":"fill"}],"Size":{"x":0,"y":0},"Cells":[]})", "\"Value\""},
        {"type name a number", R"({"Types":[{"Name":3,"Value":"1"}],"Size":{"x":0,"y":0},"Cells":[]})",
         "\"Name\""},
        {"type not an object", R"({"Types":["fill"],"Size":{"x":0,"y":0},"Cells":[]})", "must be an object"},
        {"colour out of range",
         R"({"Types":[{"Name":"f","Value":"1","Color":{"r":2}}],"Size":{"x":0,"y":0},"Cells":[]})",
         "\"Color\""},
        {"colour a text",
         R"({"Types":[{"Name":"f","Value":"1","Color":"red"}],"Size":{"x":0,"y":0},"Cells":[]})",
         "\"Color\""},
    };
    for (const Case& c : cases) {
        // A capture for each case keeps the count of one line from including lines of the case
        // before.
        engine::LogCapture log;
        EXPECT_FALSE(BoardConfigJson::Parse(c.text, "grid.json").has_value()) << c.name;
        ASSERT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error) << c.name;
        EXPECT_NE(log.Lines()[0].text.find("grid.json"), std::string::npos)
            << c.name << ": " << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(c.reason), std::string::npos)
            << c.name << ": " << log.Lines()[0].text;
    }
    // A list fails as a whole on one bad grid, naming it.
    engine::LogCapture log;
    // Grids are counted from 0, so the 7 is grid 1. The valid grid before it is not returned on
    // its own.
    EXPECT_FALSE(
        BoardConfigJson::ParseList(R"([{"Types":[],"Size":{"x":0,"y":0},"Cells":[]}, 7])", "f.json"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("grid 1"), std::string::npos);
    log.Clear();
    EXPECT_FALSE(BoardConfigJson::ParseList("{}", "f.json"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

// Every file of a JSON conformance corpus: the reader never crashes, and a file it refuses is one
// log line. Valid JSON is never reported as "not JSON".
TEST(BoardConfigJsonFiles, ConformanceCorpus) {
    const std::filesystem::path dir = MIRRUN_JSON_CORPUS;
    // A machine without the corpus skips the test; the count at the end makes a folder that exists
    // but holds no files fail.
    if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no corpus at " << dir;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        // Binary mode hands the parser the bytes as they are, with no change of line ends.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Each file goes through both readers, since a text one refuses for its shape may get
        // further in the other.
        for (bool asList : {false, true}) {
            engine::LogCapture log;
            const bool ok = asList ? BoardConfigJson::ParseList(text, name).has_value()
                                   : BoardConfigJson::Parse(text, name).has_value();
            if (!ok) {
                ASSERT_EQ(log.Lines().size(), 1u) << name;
                // The prefix y_ marks valid JSON. Such a file need not be a grid and may be
                // refused, but not for its syntax.
                if (name.starts_with("y_")) {
                    EXPECT_EQ(log.Lines()[0].text.find("not JSON"), std::string::npos)
                        << name << ": " << log.Lines()[0].text;
                }
            }
            // The prefix n_ marks invalid JSON, which both readers must refuse. Files with other
            // prefixes may go either way, as long as a refusal is one line.
            if (name.starts_with("n_")) {
                EXPECT_FALSE(ok) << name;
            }
        }
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace
