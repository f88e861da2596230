// The configuration loader on bad and unusual input, from a temporary assets folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/config/AdvancedAppData.h"
#include "core/config/ConfigLoader.h"
#include "core/persistence/UserData.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "support/TempFolder.h"

namespace {

using tavik::AdvancedAppData;
using tavik::ConfigLoader;
using tavik::ConfigLoadStatus;

// Each test writes small JSON files into a temporary assets folder, loads them by a path relative
// to that folder, and checks the returned record, the status and the captured log. A failed load
// must return no record, while odd but readable input must still give one. The assets path is
// process-wide, so it is set before each test and reset after it.
class ConfigLoaderTest : public testing::Test {
protected:
    void SetUp() override {
        _root = testsupport::MakeTempFolder("mirrun-config-");
        // An output file stream does not create folders, so without this line Write would fail
        // silently and the loader would find no file.
        std::filesystem::create_directories(_root + "/config");
        engine::Application::SetAssetsPath(_root);
    }
    void TearDown() override {
        engine::Application::Reset();
        // With an error code, remove_all reports a failure instead of throwing, so a folder that
        // cannot be deleted does not break the test run.
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    // Binary mode keeps the bytes as given, including the \r\n in the binary case. The stream is a
    // temporary, so the file is flushed and closed when the statement ends, before a load can read
    // it. Writing to the same name again replaces the old text.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(_root + "/" + relative, std::ios::binary) << text;
    }
    std::string _root;
};

// One row of the table: the text to put at the path, and the status and part of the log line that
// loading it must give. The error level is the same for all rows and is checked in the loop.
struct BadInput {
    const char* name;
    const char* path;
    const char* text;  // null: no file
    ConfigLoadStatus status;
    const char* logFragment;
};

TEST_F(ConfigLoaderTest, BadInputGivesOneLineAndNothing) {
    // A refused path gives the same status as an absent file, so only the log text tells the two
    // apart. The count 1e12 is whole but far above 2147483647, the largest 32-bit value, while 1.5
    // is in range but not whole; both end in the same error.
    const BadInput cases[] = {
        {"missing", "config/None.json", nullptr, ConfigLoadStatus::Missing,
         "ConfigLoader.Load: not found: config/None.json"},
        {"outside the assets", "../x.json", nullptr, ConfigLoadStatus::Missing,
         "ConfigLoader.Load: refused path"},
        {"not JSON", "config/A.json", "{\"Name\": \"Mirrun\",", ConfigLoadStatus::NotJson, "is not JSON"},
        {"empty", "config/A.json", "", ConfigLoadStatus::NotJson, "is not JSON"},
        {"binary", "config/A.json", "\x89PNG\r\n\x1a\n", ConfigLoadStatus::NotJson, "is not JSON"},
        {"array instead of object", "config/A.json", "[1, 2]", ConfigLoadStatus::WrongShape,
         "has the wrong shape"},
        {"text where a text is not", "config/A.json", "{\"Name\": 5}", ConfigLoadStatus::WrongShape,
         "wrong shape"},
        {"list of the wrong kind", "config/A.json", "{\"Defines\": \"X\"}", ConfigLoadStatus::WrongShape,
         "wrong shape"},
        {"count out of range", "config/A.json", "{\"VersionCode\": 1e12}", ConfigLoadStatus::WrongShape,
         "32-bit"},
        {"fractional count", "config/A.json", "{\"VersionCode\": 1.5}", ConfigLoadStatus::WrongShape,
         "32-bit"},
        {"company of the wrong kind", "config/A.json", "{\"Company\": true}", ConfigLoadStatus::WrongShape,
         "company"},
        {"bad colour", "config/A.json", "{\"CustomData\": {\"SceneLoadingColor\": \"#zz0000\"}}",
         ConfigLoadStatus::WrongShape, "colour"},
        {"nested record of the wrong kind", "config/A.json", "{\"Analytics\": [true]}",
         ConfigLoadStatus::WrongShape, "wrong shape"},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.name);
        // Most rows reuse this file name, so the text of the row before is removed first. Removing
        // a file that does not exist is no error here.
        std::filesystem::remove(_root + "/config/A.json");
        if (c.text) Write(c.path, c.text);
        engine::LogCapture log;
        // The status starts as Ok, which no row expects, so a load that forgot to write it would
        // fail the check.
        ConfigLoadStatus status = ConfigLoadStatus::Ok;
        std::optional<AdvancedAppData> d = ConfigLoader::Load<AdvancedAppData>(c.path, &status);
        EXPECT_FALSE(d.has_value());
        EXPECT_EQ(status, c.status);
        // This stops the test if the count is wrong, because the next lines read the first entry.
        // A fault deep in a nested record must also give one line, not one for each level.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(c.logFragment), std::string::npos) << log.Lines()[0].text;
    }
}

TEST_F(ConfigLoaderTest, UnknownMembersAreIgnoredAndMissingOnesKeepDefaults) {
    // A company may be given by number, and 3 reads as Fennick. A null Analytics counts as not
    // given, and 7.0 is accepted as a count because it is whole, unlike 1.5 above.
    Write("config/A.json", R"({"Name": "X", "Mystery": {"deep": [1, 2]}, "Company": 3,
        "LocalPushes": {"IsTest": true}, "Analytics": null, "VersionCode": 7.0})");
    engine::LogCapture log;
    ConfigLoadStatus status = ConfigLoadStatus::Missing;
    auto d = ConfigLoader::Load<AdvancedAppData>("config/A.json", &status);
    ASSERT_TRUE(d);
    EXPECT_EQ(status, ConfigLoadStatus::Ok);
    EXPECT_EQ(d->Name, "X");
    EXPECT_EQ(d->Company, tavik::CompanyEnum::Fennick);
    EXPECT_EQ(d->VersionCode, 7);
    EXPECT_TRUE(d->LocalPushes.IsTest);
    // LocalPushes is present but names only IsTest, so defaults hold member by member inside a
    // nested record too, not just for records left out whole.
    EXPECT_EQ(d->LocalPushes.CountSecondsInHour, 3600);
    EXPECT_EQ(d->Version, "");
    EXPECT_EQ(d->CustomData, nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ConfigLoaderTest, UnknownCompanyReadsAsUnknownWithALine) {
    Write("config/A.json", R"({"Company": "Acme"})");
    engine::LogCapture log;
    // The status argument may be left out. An unknown company name still gives a record, whereas a
    // company of the wrong JSON kind, such as true, fails the whole load.
    auto d = ConfigLoader::Load<AdvancedAppData>("config/A.json");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Company, tavik::CompanyEnum::Unknown);
    EXPECT_TRUE(log.Contains("ConfigLoader: unknown company = Acme"));
}

TEST_F(ConfigLoaderTest, ReferencedRecordsAreReadThroughTheSameLoader) {
    // The reference in the second file is a path from the assets folder, like the path given to
    // Load, not one relative to the file that names it.
    Write("config/R.json", R"({"ResourcesDouble": [{"Id": "coin", "DefaultValue": 7}]})");
    Write("config/A.json",
          R"({"resourcesConfig": "config/R.json", "CustomData": {"SceneLoadingColor": [1, 0.5, 0]}})");
    auto d = ConfigLoader::Load<AdvancedAppData>("config/A.json");
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->resourcesConfig);
    ASSERT_NE(d->resourcesConfig->FindDouble("coin"), nullptr);
    EXPECT_EQ(d->resourcesConfig->FindDouble("coin")->DefaultValue, 7.0);
    // The colour was given as three numbers, so alpha is filled in as 1.
    EXPECT_EQ(d->CustomData->SceneLoadingColor, (engine::Color{1.f, 0.5f, 0.f, 1.f}));

    // A broken reference leaves the field empty and the rest of the record readable.
    Write("config/A.json", R"({"Name": "Y", "resourcesConfig": "config/Gone.json"})");
    engine::LogCapture log;
    // The result replaces the earlier record, so the null check below cannot see the resources
    // loaded before.
    d = ConfigLoader::Load<AdvancedAppData>("config/A.json");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Name, "Y");
    EXPECT_EQ(d->resourcesConfig, nullptr);
    EXPECT_TRUE(log.Contains("ConfigLoader.Load: not found: config/Gone.json"));
}

}  // namespace
