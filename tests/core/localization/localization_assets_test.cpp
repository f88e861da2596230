// The shipped language tables and their authoring spreadsheet: every key has a text in every
// language, every placeholder survives translation, the language files are what mirrun-localize
// makes of the spreadsheet, and the spreadsheet reader and converter report bad rows.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/localization/LocalizationCsv.h"
#include "core/localization/LocalizationData.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/storage/TextResources.h"

namespace {

using tavik::LocalizationCsv;
using tavik::LocalizationsConfig;
using tavik::SystemLanguage;

// Serves both as the resource path to load and as the source name given to ToConfig; the load test
// below expects the shipped configuration to record this same string as its CsvFile.
constexpr const char* kCsv = "localization/Localization.csv";

// Runs the shipped spreadsheet through load, parse and convert. The checks are EXPECTs because
// ASSERT needs a void function; after a failure the work goes on with an empty text or table, so
// callers get a config with nothing in it instead of a crash. Conversion problems are handed to
// the caller, who must check them.
LocalizationsConfig ShippedCsv(std::vector<std::string>& problems) {
    std::optional<std::string> text = engine::TextResources::Load(kCsv);
    EXPECT_TRUE(text.has_value());
    std::string error;
    auto table = LocalizationCsv::Parse(text.value_or(""), &error);
    EXPECT_TRUE(table.has_value()) << error;
    return LocalizationCsv::ToConfig(table.value_or(LocalizationCsv::Table{}), kCsv, problems);
}

TEST(LocalizationAssets, TheSpreadsheetHasEveryTextInEveryLanguageWithItsPlaceholders) {
    std::vector<std::string> problems;
    LocalizationsConfig config = ShippedCsv(problems);
    // Turns each problem into a failure of its own, so one run lists all the bad rows instead of
    // stopping at the first.
    for (const std::string& p : problems) ADD_FAILURE() << p;

    // Compared as a set with the languages found, so the test fails both when one of these is
    // missing and when the spreadsheet gains a language not listed here.
    const std::set<SystemLanguage> required{SystemLanguage::English,          SystemLanguage::German,
                                            SystemLanguage::French,           SystemLanguage::Spanish,
                                            SystemLanguage::Italian,          SystemLanguage::Portuguese,
                                            SystemLanguage::Russian,          SystemLanguage::Polish,
                                            SystemLanguage::Turkish,          SystemLanguage::Dutch,
                                            SystemLanguage::Japanese,         SystemLanguage::Korean,
                                            SystemLanguage::ChineseSimplified};
    std::set<SystemLanguage> present;
    for (const auto& l : config.Languages) {
        present.insert(l->Id);
        EXPECT_FALSE(l->LocalizedTitle.empty()) << l->Name;
        EXPECT_TRUE(l->IsAvailable) << l->Name;
    }
    EXPECT_EQ(present, required);
    EXPECT_EQ(config.DefaultLanguageId, SystemLanguage::English);

    // The keys the game's code and configuration use, "{0}" where the caller passes a value.
    const std::vector<std::pair<std::string, bool>> used{
        {"strNoAds", false},        {"strNoSpins", false},      {"strCollectX", true},
        {"Coming soon", false},     {"tutorial_step_1", false}, {"tutorial_step_2", false},
        {"tutorial_step_3", false}, {"difficulty_easy", false}, {"difficulty_normal", false},
        {"difficulty_hard", false}, {"strLevelX", true},        {"strBestX", true},
        {"strCombo", false},        {"strPlay", false},         {"strNext", false},
        {"strSpinsLeftX", true}};
    for (const auto& l : config.Languages) {
        // Init runs on a copy, which leaves the entry held by the config as the converter made it.
        tavik::LocalizationData data = *l;
        data.Init();
        for (const auto& [key, hasParam] : used) {
            std::optional<std::string> text = data.Find(key);
            // Must be an ASSERT, since the next line dereferences the text; a missing key
            // therefore ends the whole test.
            ASSERT_TRUE(text.has_value()) << l->Name << ": " << key;
            // Checks both directions: a text that lost its "{0}" would drop the caller's value,
            // and a "{0}" in a text whose caller passes nothing would appear on screen as written.
            EXPECT_EQ(text->find("{0}") != std::string::npos, hasParam) << l->Name << ": " << key;
        }
    }
}

// Regenerates the JSON from the spreadsheet in memory and compares it with the shipped files as
// whole strings, so a hand edit or a change of layout in the writer fails too. Afterwards it loads
// the files the way the game does and compares the result with the conversion.
TEST(LocalizationAssets, TheLanguageFilesAreTheToolsOutputAndLoad) {
    std::vector<std::string> problems;
    LocalizationsConfig fromCsv = ShippedCsv(problems);
    // Stops here on a bad spreadsheet, because comparing files generated from it would bury the
    // real cause.
    ASSERT_TRUE(problems.empty());
    std::optional<std::string> shippedConfig = engine::TextResources::Load(LocalizationsConfig::DefaultPath);
    ASSERT_TRUE(shippedConfig.has_value());
    EXPECT_EQ(*shippedConfig, LocalizationCsv::ConfigJson(fromCsv, "localization"))
        << "run build/bin/mirrun-localize after editing Localization.csv";
    for (const auto& l : fromCsv.Languages) {
        std::optional<std::string> shipped =
            engine::TextResources::Load(LocalizationCsv::LanguagePath("localization", *l));
        ASSERT_TRUE(shipped.has_value()) << l->Name;
        EXPECT_EQ(*shipped, LocalizationCsv::LanguageJson(*l))
            << l->Name << " is out of date: run mirrun-localize";
    }

    // Created after the comparisons, so the emptiness check below sees just what Load itself logs.
    engine::LogCapture log;
    std::optional<LocalizationsConfig> loaded = LocalizationsConfig::Load();
    ASSERT_TRUE(loaded.has_value());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    // Guards the indexed loop below, which reads both lists with the same index and so also
    // requires the same language order.
    ASSERT_EQ(loaded->Languages.size(), fromCsv.Languages.size());
    for (size_t i = 0; i < loaded->Languages.size(); ++i) {
        EXPECT_EQ(loaded->Languages[i]->Id, fromCsv.Languages[i]->Id);
        EXPECT_EQ(loaded->Languages[i]->Texts.size(), fromCsv.Languages[i]->Texts.size());
        // Three languages must name the "cjk" font; the others must leave the font empty.
        const bool cjk = loaded->Languages[i]->Id == SystemLanguage::Japanese ||
                         loaded->Languages[i]->Id == SystemLanguage::Korean ||
                         loaded->Languages[i]->Id == SystemLanguage::ChineseSimplified;
        EXPECT_EQ(loaded->Languages[i]->Font, cjk ? "cjk" : "") << loaded->Languages[i]->Name;
    }
    EXPECT_EQ(loaded->CsvFile, kCsv);
}

TEST(LocalizationCsv, ParsesQuotedFieldsLineBreaksAndCrLf) {
    // One input holds the awkward forms together: a leading byte-order mark, CRLF mixed with plain
    // LF, a blank line, a comma, doubled quotes and a line break inside quotes, and a last row
    // that ends without a line break.
    auto table = LocalizationCsv::Parse(
        "\xEF\xBB\xBFkey,English\r\n"
        "a,\"one, two\"\r\n"
        "\r\n"
        "b,\"say \"\"hi\"\"\"\n"
        "c,\"two\nlines\"\n"
        "d,");
    ASSERT_TRUE(table.has_value());
    // The mark is gone from "key", the blank line gives no row, and the final "d," still gives two
    // fields, the second one empty.
    const LocalizationCsv::Table expected{
        {"key", "English"}, {"a", "one, two"}, {"b", "say \"hi\""}, {"c", "two\nlines"}, {"d", ""}};
    EXPECT_EQ(*table, expected);

    std::string error;
    EXPECT_FALSE(LocalizationCsv::Parse("key,English\na,\"open\n", &error).has_value());
    EXPECT_EQ(error, "unclosed quote at line 3");
}

// Each faulty table has a single fault and must give exactly one problem, so a fault that also
// sets off follow-on messages fails as well.
TEST(LocalizationCsv, ConversionReportsEveryKindOfBadRow) {
    struct Case {
        const char* csv;
        const char* problem;  // a fragment of the one expected problem; "" = none
    };
    // Placeholders are compared by number as well as by kind: "Level {0}" against "{0} {0}" is
    // reported although both use "{0}".
    const Case cases[] = {
        {"key,English,German\nstrA,Level {0},Level {0}\n", ""},
        {"key,English,German\nstrA,Level {0},Level\n", "does not keep the placeholders"},
        {"key,English,German\nstrA,Level {0},{0} {0}\n", "does not keep the placeholders"},
        {"key,English,German\nstrA,Play,\n", "key 'strA' has no German text"},
        {"key,English,German\nstrA,Play,Spielen\nstrA,Go,Los\n", "key 'strA' appears twice"},
        {"key,English,German\nstrA,Play\n", "2 fields, the header has 3"},
        {"key,English,Klingon\nstrA,Play,Qapla\n", "'Klingon' is not a system-language name"},
        {"key,English,English\nstrA,Play,Play\n", "language English appears twice"},
        {"name,English\nstrA,Play\n", "must start with the column \"key\""},
        {"key,English\n@Colour,red\n", "unknown description row '@Colour'"},
        {"key,English\n@IsAvailable,maybe\n", "must be true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        auto table = LocalizationCsv::Parse(c.csv);
        ASSERT_TRUE(table.has_value());
        std::vector<std::string> problems;
        LocalizationCsv::ToConfig(*table, "x.csv", problems);
        if (*c.problem == '\0') {
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        }
    }
}

// The comment row splits into two fields under a three-column header, so it would be reported as a
// short row if it were not skipped first. The "@" rows fill the properties of each column's
// language and must not be counted among its texts.
TEST(LocalizationCsv, DescriptionRowsAndCommentsAreNotTexts) {
    auto table = LocalizationCsv::Parse(
        "key,English,Japanese\n# a comment, with a comma\n@LocalizedTitle,English,日本語\n@Font,,cjk\n"
        "@IsAvailable,true,false\nstrPlay,Play,プレイ\n");
    ASSERT_TRUE(table.has_value());
    std::vector<std::string> problems;
    LocalizationsConfig config = LocalizationCsv::ToConfig(*table, "x.csv", problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(config.Languages.size(), 2u);
    // Languages keep the order of the header columns, so the second one is Japanese.
    const auto& ja = *config.Languages[1];
    EXPECT_EQ(ja.LocalizedTitle, "日本語");
    EXPECT_EQ(ja.Font, "cjk");
    EXPECT_FALSE(ja.IsAvailable);
    ASSERT_EQ(ja.Texts.size(), 1u);
    EXPECT_EQ(ja.Texts[0].Value, "プレイ");
}

// Two levels of damage: a file that is no object or names no known language gives a null pointer,
// while a bad entry inside a good file costs that entry alone.
TEST(LocalizationData, AMalformedLanguageFileIsRefusedAndBadEntriesSkipped) {
    engine::LogCapture log;
    EXPECT_EQ(LocalizationsConfig::ParseLanguage("[1, 2]", "a.json"), nullptr);
    EXPECT_EQ(LocalizationsConfig::ParseLanguage(R"({"Id": "Klingon"})", "b.json"), nullptr);
    EXPECT_TRUE(log.Contains("b.json names no system language: 'Klingon'"));
    auto data = LocalizationsConfig::ParseLanguage(
        R"({"Id": "German", "Texts": [{"Key": "a", "Value": "A"}, {"Key": 3, "Value": "x"}, "text", {"Key": "b"}]})",
        "c.json");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Name, "German") << "the name defaults to the language";
    ASSERT_EQ(data->Texts.size(), 1u);
    // One line for each of the three rejected entries: the numeric key, the bare string and the
    // entry without a value. The entry "a" is the one left.
    EXPECT_EQ(log.Count("c.json: text"), 3u);
    EXPECT_FALSE(LocalizationsConfig::Load("localization/none.json").has_value());
}

}  // namespace
