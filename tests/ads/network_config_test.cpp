/*
 * Checks the advertising configuration from its digest helper up to the service built on it. MD5
 * results are compared with known digests, then JSON texts written to a temporary assets folder go
 * through NetworkAdsConfig::Load, which yields either a configuration or nothing plus a log line.
 * The last cases read the shipped file, first directly and then through the service that
 * CreateAdsService builds. The assets path is set by a static call and outlives a test, so the
 * fixture that changes it also resets it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ads/AdsFactory.h"
#include "ads/AdsService.h"
#include "ads/AdsTestSupport.h"
#include "ads/NetworkAdWrapper.h"
#include "ads/NetworkAdsConfig.h"
#include "ads/NetworkConfiguration.h"
#include "engine/core/Application.h"
#include "support/TempFolder.h"

using tavik::NetworkAdsConfig;
using tavik::NetworkConfiguration;

namespace {

TEST(Md5Sum, KnownDigests) {
    struct Case {
        std::string text;
        const char* digest;
    };
    const std::vector<Case> cases{
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        // 80 bytes: more than one block, the length spills into a second padding block.
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // 56 bytes: exactly where the padding needs a whole extra block.
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
        // UTF-8 bytes as they stand.
        {"\xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82", "608333adc72f545078ede3aad71bfe74"},
    };
    // Around the block limit: a marker byte and an 8-byte length follow the text, so 55 bytes fill
    // one 64-byte block exactly and 56 need a second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NetworkConfiguration::Md5Sum(c.text), c.digest);
    }
}

class NetworkConfigFiles : public ::testing::Test {
protected:
    NetworkConfigFiles() {
        std::filesystem::create_directories(dir / "config");
        engine::Application::SetAssetsPath(dir.string());
    }
    // Runs before the members are destroyed, so the assets path no longer names the folder when
    // temp goes.
    ~NetworkConfigFiles() override { engine::Application::Reset(); }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // Load reads it.
    void Write(const std::string& text) { std::ofstream(dir / "config" / "NetworkAdsConfig.json") << text; }

    testsupport::TempFolder temp{"mirrun-ads-config-"};
    // Initialised from temp, so it has to stay declared after it.
    std::filesystem::path dir{temp.Path()};
    engine::LogCapture logs;
};

TEST_F(NetworkConfigFiles, ReadsEveryFieldByName) {
    Write(R"({"_ios": {"AppId": "i", "BannerId": "ib", "InterstitialId": "ii", "RewardId": "ir"},
              "_android": {"BannerId": "ab", "InterstitialId": "ai", "RewardId": "ar", "Extra": 1},
              "ShowBannerOnStart": true, "BannerPosition": "Top", "StartDelaySeconds": 45,
              "DelayBetweenAdsSeconds": 90, "RewardAdsIsRestartDelay": true, "IsTest": true,
              "TestDevices": ["A", "B"], "Unknown": {}})");
    auto c = NetworkAdsConfig::Load();
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->IOS().RewardId, "ir");
    // Ids() is expected to give the _android values here, while IOS() gives the _ios ones. The
    // extra members in the text must not make the load fail.
    EXPECT_EQ(c->Ids().BannerId, "ab");
    EXPECT_EQ(c->Ids().InterstitialId, "ai");
    EXPECT_EQ(c->Ids().RewardId, "ar");
    EXPECT_TRUE(c->ShowBannerOnStart);
    EXPECT_EQ(c->BannerPosition, tavik::BannerPosition::Top);
    EXPECT_EQ(c->StartDelaySeconds, 45);
    EXPECT_EQ(c->DelayBetweenAdsSeconds, 90);
    EXPECT_TRUE(c->RewardAdsIsRestartDelay);
    EXPECT_TRUE(c->IsTest);
    EXPECT_EQ(c->TestDevices, (std::vector<std::string>{"A", "B"}));
}

TEST_F(NetworkConfigFiles, BadFilesGiveALogLineAndNothing) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
    };
    for (const Case& c :
         {Case{"missing", nullptr}, Case{"not json", "{\"IsTest\": tru"},
          Case{"wrong kind", R"({"StartDelaySeconds": "soon"})"},
          Case{"out of range", R"({"DelayBetweenAdsSeconds": 1e12})"},
          Case{"bad position", R"({"BannerPosition": "Left"})"}, Case{"not an object", "[1, 2]"}}) {
        SCOPED_TRACE(c.name);
        // Removing the file and clearing the log keep the cases apart: "missing" must find no
        // file, and no case may pass on an earlier one's log line.
        std::filesystem::remove(dir / "config" / "NetworkAdsConfig.json");
        if (c.text) Write(c.text);
        logs.Clear();
        EXPECT_FALSE(NetworkAdsConfig::Load().has_value());
        EXPECT_TRUE(logs.Contains("ConfigLoader.Load"));
    }
    // A number is accepted for the position as well as a name: 1 gives Top, while the unknown name
    // above rejects the whole file.
    Write(R"({"BannerPosition": 1})");
    auto c = NetworkAdsConfig::Load();
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->BannerPosition, tavik::BannerPosition::Top);
    EXPECT_EQ(c->StartDelaySeconds, 0) << "missing members keep their defaults";
}

TEST(NetworkConfigShipped, TheAuthoredFileReads) {
    // Needed so that Load reads from the default assets path, not from a folder set by another
    // case.
    engine::Application::Reset();
    auto c = NetworkAdsConfig::Load();
    ASSERT_TRUE(c.has_value());
    EXPECT_FALSE(c->Ids().BannerId.empty());
    EXPECT_FALSE(c->Ids().InterstitialId.empty());
    EXPECT_FALSE(c->Ids().RewardId.empty());
    // A new player's first minutes pass without an interstitial, and none comes every minute.
    EXPECT_GE(c->StartDelaySeconds, 180);
    EXPECT_GE(c->DelayBetweenAdsSeconds, 120);
}

class AdsFactoryTest : public adstest::AdsTest {};

TEST_F(AdsFactoryTest, CreatesTheServiceWithTheNetworkWrapperOnly) {
    engine::GameObject* parent = engine::GameObject::Create("AppService");
    tavik::AdsService* service = tavik::CreateAdsService(parent);
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->GetGameObject()->GetName(), "AdsService");
    EXPECT_EQ(service->GetGameObject()->GetParent(), parent);
    auto wrappers = service->GetWrappers();
    ASSERT_EQ(wrappers.size(), 1u);
    auto* network = dynamic_cast<tavik::NetworkAdWrapper*>(wrappers[0]);
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->GetGameObject()->GetName(), "NetworkAdWrapper");
    EXPECT_EQ(network->Config().Ids().RewardId, "sim-android-rewarded") << "read from the shipped file";

    bool ok = false;
    // The callback runs inside Init, so ok can be checked before a frame passes; the loaded ads
    // need the frame below.
    service->Init(nullptr, [&](tavik::BaseService*, bool success) { ok = success; });
    EXPECT_TRUE(ok);
    Frame();
    EXPECT_TRUE(service->IsRewardAvailable());
    EXPECT_FALSE(service->IsInterstitialAvailable()) << "the authored start delay";
}

}  // namespace
