// Application data: derived texts, custom configurations by exact type, the current data, the
// privacy-policy table, and the shipped records.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SaveTestFolder.h"
#include "app/scenes/StartScene.h"
#include "core/config/AdvancedAppData.h"
#include "core/config/BaseGameConfig.h"
#include "core/config/ConfigLoader.h"
#include "core/config/PrivacyPolicyConfig.h"
#include "core/persistence/ResourcesStore.h"
#include "core/persistence/UserData.h"
#include "core/scenes/SceneLoader.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/storage/Preferences.h"

namespace {

using tavik::AdvancedAppData;
using tavik::BaseGameConfig;
using tavik::CompanyEnum;

// The tests build application records by hand, install them through the static BaseGameConfig, and
// compare what the static readers, the preferences and the scene loader then hold. The installed
// record, the shared privacy table and the fade colour are process-wide, so tests that set them
// run on CurrentDataTest, which puts them back. The ShippedConfig tests at the end instead read
// the real records through the loader. The two small types here, one derived from the other, let
// the lookup tests tell an exact type from a subclass.
struct TutorialLike : tavik::ConfigAsset {
    int tag = 0;
};
struct TutorialChild : TutorialLike {};

TEST(AppData, DerivedNames) {
    AdvancedAppData d;
    d.Name = "Block Game";
    d.Postfix = "";
    d.Version = "1.0";
    d.VersionCode = 3;
    d.Company = CompanyEnum::Fennick;
    // Blanks in the name become hyphens. With an empty Postfix two hyphens stand in a row before
    // the v.
    EXPECT_EQ(d.FullnameForSave(), "Block-Game--v-1.0-3");
    EXPECT_EQ(d.Fullname(), "Fennick: Block Game        v:1.0-3");  // the name's blank, then seven
}

TEST(AppData, CustomConfigMatchesTheExactTypeOnly) {
    tavik::AppData d;
    EXPECT_EQ(d.GetCustomConfig<TutorialLike>(), nullptr) << "empty list";
    auto child = std::make_shared<TutorialChild>();
    // The null entry stands first, so the lookup has to step over it before it can reach child.
    d.CustomConfigs = {nullptr, child};
    EXPECT_EQ(d.GetCustomConfig<TutorialLike>(), nullptr) << "a subclass does not match";
    EXPECT_EQ(d.GetCustomConfig<TutorialChild>(), child.get());
    auto first = std::make_shared<TutorialLike>();
    auto second = std::make_shared<TutorialLike>();
    // Two entries have the exact type here. The subclass in front is passed over and the earlier
    // of the two wins, so list order decides between duplicates.
    d.CustomConfigs = {child, first, second};
    EXPECT_EQ(d.GetCustomConfig<TutorialLike>(), first.get());
}

class CurrentDataTest : public core_test::SaveFolderTest {
protected:
    // The statics are cleared first and the base class runs last, since it resets the preferences
    // and the application paths and deletes the folder. Without the FadeColor line, the colour set
    // through InitCustomData would stay for later tests.
    void TearDown() override {
        BaseGameConfig::Reset();
        tavik::PrivacyPolicyConfig::SetShared(nullptr);
        tavik::SceneLoader::FadeColor = engine::Color::Black();
        SaveFolderTest::TearDown();
    }
};

TEST_F(CurrentDataTest, StaticAccessReadsTheInstalledData) {
    // Nothing is installed yet, so the readers must fall back to false, an empty text and null.
    // This holds only because every test on this fixture resets BaseGameConfig when it ends.
    EXPECT_FALSE(BaseGameConfig::IsDebug());
    EXPECT_EQ(BaseGameConfig::Version(), "");
    EXPECT_EQ(BaseGameConfig::GameData(), nullptr);

    auto d = std::make_shared<AdvancedAppData>();
    d->Version = "1.4";
    d->VersionCode = 12;
    d->IsDebug = true;
    d->CustomData = std::make_shared<tavik::BaseGameData>();
    d->CustomData->SceneLoadingColor = {0.1f, 0.2f, 0.3f, 1.f};
    BaseGameConfig::advancedAppData = d;
    EXPECT_TRUE(BaseGameConfig::IsDebug());
    // The shown version joins both fields with a dot: Version 1.4 and VersionCode 12 give "v.
    // 1.4.12".
    EXPECT_EQ(BaseGameConfig::Version(), "v. 1.4.12");
    // GetConfig hands out the very object held in CustomData, not a copy, hence the comparison of
    // pointers. A type that the record does not hold gives null.
    EXPECT_EQ(BaseGameConfig::GetConfig<tavik::BaseGameData>(), d->CustomData.get());
    EXPECT_EQ(BaseGameConfig::GetConfig<TutorialLike>(), nullptr);

    // InitCustomData carries SceneLoadingColor from the record into the static colour of the scene
    // loader.
    d->InitCustomData();
    EXPECT_EQ(tavik::SceneLoader::FadeColor, (engine::Color{0.1f, 0.2f, 0.3f, 1.f}));
}

struct PrivacyCase {
    CompanyEnum company;
    const char* expected;  // null: no link
};

TEST_F(CurrentDataTest, PrivacyLinkIsStoredForCompaniesWithOne) {
    auto table = std::make_shared<tavik::PrivacyPolicyConfig>();
    // Tavik is listed twice. The first case expects the first link, so the earlier entry wins over
    // the later one.
    table->Links = {{CompanyEnum::Tavik, "https://t.example/p"},
                    {CompanyEnum::Dorrel, "https://d.example/p"},
                    {CompanyEnum::Fennick, "https://f.example/p"},
                    {CompanyEnum::Hollin, "https://h.example/p"},
                    {CompanyEnum::Tavik, "https://second.example/p"}};
    tavik::PrivacyPolicyConfig::SetShared(table);
    const PrivacyCase cases[] = {
        {CompanyEnum::Tavik, "https://t.example/p"},
        {CompanyEnum::Dorrel, "https://d.example/p"},
        {CompanyEnum::Fennick, "https://f.example/p"},
        {CompanyEnum::Hollin, "https://h.example/p"},
        {CompanyEnum::Unknown, nullptr},
        {CompanyEnum::Pimsey, nullptr},
    };
    for (const PrivacyCase& c : cases) {
        SCOPED_TRACE(std::string(tavik::CompanyName(c.company)));
        // All cases share one preference store. Without this, the link stored for Hollin would
        // still be there for Unknown, and the HasKey check below would fail.
        engine::Preferences::DeleteAll();
        auto d = std::make_shared<AdvancedAppData>();
        d->Company = c.company;
        BaseGameConfig::advancedAppData = d;
        // The capture is made anew for each case and before Init, so the count of one below covers
        // the lines of this company alone.
        engine::LogCapture log;
        d->Init();
        // A company with a link gets it stored under "PrivacyPolicy" and no warning. One without a
        // link must leave the key absent, rather than store an empty text, and log exactly one
        // line.
        if (c.expected) {
            EXPECT_EQ(tavik::ResourcesStore::GetResourceValueString("PrivacyPolicy"), c.expected);
            EXPECT_FALSE(log.Contains("Unknown company privacy"));
        } else {
            EXPECT_FALSE(engine::Preferences::HasKey("PrivacyPolicy"));
            EXPECT_EQ(log.Count("Unknown company privacy"), 1u);
        }
    }
}

TEST(PrivacyPolicyTable, LinksThatWouldNotOpenAreDropped) {
    tavik::PrivacyPolicyConfig table;
    // Three of the four links are dropped: two for their scheme, which is not https, and the last
    // for the blank inside its address.
    table.Links = {{CompanyEnum::Tavik, "javascript:alert(1)"},
                   {CompanyEnum::Dorrel, "file:///etc/passwd"},
                   {CompanyEnum::Fennick, "https://ok.example/privacy"},
                   {CompanyEnum::Hollin, "https://bad.example/a b"}};
    engine::LogCapture log;
    // The return value is the number of entries removed, and each of them also logs one line, so
    // both counts are 3.
    EXPECT_EQ(table.RemoveUnsafeLinks(), 3u);
    EXPECT_EQ(table.Find(CompanyEnum::Tavik), nullptr);
    ASSERT_NE(table.Find(CompanyEnum::Fennick), nullptr);
    EXPECT_EQ(log.Count("PrivacyPolicyConfig: link of"), 3u);
}

// The records shipped in assets/config.
TEST(ShippedConfig, ApplicationDataOfMirrun) {
    engine::LogCapture log;
    std::shared_ptr<tavik::AppData> loaded = tavik::LoadAppData();
    // The loader returns the base type. The cast gives null both when loading failed and when the
    // record is not an AdvancedAppData, so one check covers both.
    auto* d = dynamic_cast<AdvancedAppData*>(loaded.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Name, "Mirrun");
    EXPECT_EQ(d->Company, CompanyEnum::Tavik);
    EXPECT_EQ(d->Version, "0.1.0");
    EXPECT_EQ(d->VersionCode, 1);
    EXPECT_EQ(d->AppBundle, "com.tavik.mirrun");
    EXPECT_FALSE(d->IsDebug);
    ASSERT_TRUE(d->CustomData);
    EXPECT_EQ(d->CustomData->SceneLoadingColor.a, 1.f);
    ASSERT_TRUE(d->resourcesConfig);
    for (const char* id : {"coin", "level", "bestScore", "sessions", "gamePlays", "spin", "hintBulb",
                           "hintHammer", "hintBomb"}) {
        SCOPED_TRACE(id);
        EXPECT_NE(d->resourcesConfig->FindDouble(id), nullptr);
    }
    // The session counter starts from nothing, so the first start counts 1.
    EXPECT_EQ(d->resourcesConfig->FindDouble("sessions")->DefaultValue, 0.0);
    EXPECT_EQ(d->resourcesConfig->FindDouble("spin")->DefaultValue, 5.0);
    EXPECT_EQ(d->LocalPushes.CountSecondsInHour, 3600);
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST(ShippedConfig, PrivacyTableCoversFourCompanies) {
    auto table =
        tavik::ConfigLoader::Load<tavik::PrivacyPolicyConfig>(tavik::PrivacyPolicyConfig::ResourcePath);
    ASSERT_TRUE(table);
    // Zero removals means that every shipped link passes the same filter that dropped three in the
    // test above.
    EXPECT_EQ(table->RemoveUnsafeLinks(), 0u);
    for (CompanyEnum c : {CompanyEnum::Tavik, CompanyEnum::Dorrel, CompanyEnum::Fennick, CompanyEnum::Hollin})
        EXPECT_NE(table->Find(c), nullptr) << tavik::CompanyName(c);
    // These two companies must have no entry, which is the state in which Init logs its warning
    // and stores nothing.
    for (CompanyEnum c : {CompanyEnum::Unknown, CompanyEnum::Pimsey})
        EXPECT_EQ(table->Find(c), nullptr) << tavik::CompanyName(c);
}

}  // namespace
