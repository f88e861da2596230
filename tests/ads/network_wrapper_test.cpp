/*
 * Drives the ads service with the network wrapper against the simulated ad network and checks what
 * the service reports. Start copies the configuration into the wrapper, initialises the service
 * and runs one frame, in which the first load results arrive; a test therefore sets config and any
 * planned load failures before it. From there Frame and Advance move simulated time. Three clocks
 * overlap in the expectations: the gate that holds interstitials back, the running time of a shown
 * ad and the service's reload cycle, for which the tests allow about 5 seconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsService.h"
#include "ads/AdsTestSupport.h"
#include "ads/NetworkAdWrapper.h"
#include "ads/NetworkAdsConfig.h"
#include "ads/NetworkBannerWrapper.h"
#include "ads/NetworkRewardWrapper.h"
#include "engine/ads/MobileAds.h"

using engine::AdFormat;
using engine::AdSimulator;
using tavik::AdsService;
using tavik::NetworkAdsConfig;
using tavik::NetworkAdWrapper;
using Strings = std::vector<std::string>;

namespace {

class NetworkWrapperTest : public adstest::AdsTest {
protected:
    NetworkWrapperTest() {
        config._android = tavik::NetworkIdsConfig{"app", "banner", "interstitial", "rewarded"};
        config.StartDelaySeconds = 10;
        config.DelayBetweenAdsSeconds = 20;
        config.RewardAdsIsRestartDelay = true;
        config.IsTest = true;
        AdSimulator::Settings().rewardedSeconds = 2.f;
        AdSimulator::Settings().interstitialCloseSeconds = 1.f;
    }

    // Builds the service with the network wrapper only and starts it; the first loads arrive.
    void Start() {
        engine::GameObject* root = engine::GameObject::Create("AdsService");
        service = root->AddComponent<AdsService>();
        engine::GameObject* wrapperGo = engine::GameObject::Create("NetworkAdWrapper", root);
        wrapper = wrapperGo->AddComponent<NetworkAdWrapper>();
        // Makes a copy, so changes to config after Start do not reach the wrapper.
        wrapper->SetConfig(std::make_shared<const NetworkAdsConfig>(config));
        service->SetWrappers({wrapper});
        // Attached before Init, so a refresh during start-up would be counted too; the
        // failed-banner test relies on that when it expects 0.
        service->OnRefreshBanner.Add([this] { ++bannerRefreshes; });
        service->Init(nullptr, nullptr);
        Frame();
    }

    NetworkAdsConfig config;
    AdsService* service = nullptr;
    NetworkAdWrapper* wrapper = nullptr;
    int bannerRefreshes = 0;
};

TEST_F(NetworkWrapperTest, InitConfiguresTheNetworkAndStartsTheFirstLoads) {
    config.TestDevices = {"EXTRA", "EXTRA"};
    Start();
    EXPECT_TRUE(engine::MobileAds::IsAppPauseOnBackground());
    EXPECT_TRUE(logs.Contains("NetworkConfiguration: test device = 00FF00FF00FF00FF00FF00FF00FF00FF"));
    // The logged device id comes first, then the configured ones in order; the repeated entry is
    // kept.
    EXPECT_EQ(engine::MobileAds::GetRequestConfiguration().TestDeviceIds,
              (Strings{"00FF00FF00FF00FF00FF00FF00FF00FF", "EXTRA", "EXTRA"}));
    EXPECT_TRUE(logs.Contains("InterstitialAvailableDelay False     with delay = 10"));
    // One load from the wrapper's start and one from the service's first reload pass, which runs
    // right after it (loads in flight are not tracked).
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
        EXPECT_EQ(AdSimulator::LoadCount(f), 2) << engine::AdFormatName(f);
    EXPECT_TRUE(AdSimulator::LastRequest(AdFormat::Banner).Keywords.empty());
    EXPECT_EQ(AdSimulator::LastRequest(AdFormat::Interstitial).Keywords, Strings{"engine-network-sample"});
    EXPECT_EQ(AdSimulator::LastRequest(AdFormat::Rewarded).Keywords, Strings{"engine-network-sample"});
    EXPECT_TRUE(logs.Contains("Loading the interstitial ad."));
    EXPECT_TRUE(logs.Contains("Loading the rewarded ad."));
    EXPECT_TRUE(logs.Contains("Interstitial ad loaded with response : "));
    EXPECT_TRUE(logs.Contains("Rewarded ad loaded with response : "));
    EXPECT_TRUE(logs.Contains("BannerAdHelper.HandlerOnAdLoaded: banner is loaded"));
    EXPECT_TRUE(service->IsRewardAvailable());
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 1) << "the banner shows as soon as it has loaded";
}

TEST_F(NetworkWrapperTest, TestModeOffRegistersNoDevice) {
    config.IsTest = false;
    Start();
    EXPECT_TRUE(engine::MobileAds::GetRequestConfiguration().TestDeviceIds.empty());
    EXPECT_FALSE(logs.Contains("NetworkConfiguration: test device"));
    EXPECT_TRUE(engine::MobileAds::IsAppPauseOnBackground()) << "switched on in any mode";
}

TEST_F(NetworkWrapperTest, InterstitialWaitsForTheStartDelayThenForTheDelayBetweenAds) {
    Start();
    EXPECT_FALSE(service->IsInterstitialAvailable()) << "loaded, but the start delay runs";
    // 9.5 s stays just short of the 10 s start delay, and the next 0.75 s pass it at 10.25.
    Advance(9.5f);
    EXPECT_FALSE(service->IsInterstitialAvailable());
    Advance(0.75f);
    ASSERT_TRUE(service->IsInterstitialAvailable());

    service->TryShowInterstitial();
    EXPECT_TRUE(logs.Contains("NetworkInterstitialWrapper.Show: OK"));
    EXPECT_TRUE(logs.Contains("InterstitialAvailableDelay False     with delay = 20"));
    EXPECT_TRUE(AdSimulator::IsFullScreenShowing());
    EXPECT_FALSE(service->IsInterstitialAvailable());
    Advance(1.5f);
    ASSERT_TRUE(AdSimulator::PressClose());
    Frame();
    // Closing reloads at once; the new one arrives, but the gate stays shut for the delay.
    EXPECT_EQ(AdSimulator::LoadCount(AdFormat::Interstitial), 3);
    // Lets the reloaded ad arrive, so that from here on the gate alone explains an unavailable
    // interstitial.
    Frame();
    EXPECT_FALSE(service->IsInterstitialAvailable());
    // The wait is expected to leave out the 1.5 s on screen: 1.5 + 19 is already past 20, yet the
    // gate stays shut. Counted from the close, 19 s is too short and 20.25 s is enough.
    Advance(19.f);
    EXPECT_FALSE(service->IsInterstitialAvailable());
    Advance(1.25f);
    EXPECT_TRUE(service->IsInterstitialAvailable());
}

TEST_F(NetworkWrapperTest, AFailedInterstitialShowReloadsAtOnceAndStillRestartsTheDelay) {
    config.StartDelaySeconds = 0;
    Start();
    ASSERT_TRUE(service->IsInterstitialAvailable());
    const int loads = AdSimulator::LoadCount(AdFormat::Interstitial);
    AdSimulator::FailNextShow(AdFormat::Interstitial, "Internal error.");
    service->TryShowInterstitial();
    EXPECT_FALSE(AdSimulator::IsFullScreenShowing());
    // The show call itself shuts the gate, before the failure has been reported.
    EXPECT_FALSE(wrapper->IsGateOpen());
    EXPECT_EQ(AdSimulator::LoadCount(AdFormat::Interstitial), loads)
        << "the failure arrives in a later frame";
    Frame();
    EXPECT_EQ(AdSimulator::LoadCount(AdFormat::Interstitial), loads + 1);

    // Asking the wrapper to show with nothing loaded only logs, and the delay restarts all the same.
    logs.Clear();
    // Goes past the service's availability check. The reload asked for in the last frame has not
    // arrived yet, so the wrapper has no ad to show.
    wrapper->ShowInterstitial();
    EXPECT_TRUE(logs.Contains("InterstitialAdHelper.Show: not loaded"));
    EXPECT_TRUE(logs.Contains("InterstitialAvailableDelay False     with delay = 20"));
}

TEST_F(NetworkWrapperTest, StartDelayOfZeroOpensTheGateAtOnce) {
    config.StartDelaySeconds = 0;
    Start();
    EXPECT_TRUE(wrapper->IsGateOpen());
    EXPECT_TRUE(service->IsInterstitialAvailable());
}

TEST_F(NetworkWrapperTest, ARewardedShowRestartsTheDelayAndOnlyTheLatestReopeningCounts) {
    config.StartDelaySeconds = 0;
    // Ads close themselves after 3 s, so this test never presses the close button and checks after
    // 4 s that the screen is free.
    AdSimulator::Settings().autoCloseSeconds = 3.f;
    Start();
    service->TryShowInterstitial();  // gate shut for 20 s
    Advance(4.f);
    ASSERT_FALSE(AdSimulator::IsFullScreenShowing());
    Advance(6.f);                           // 10 s into the interstitial's delay
    service->ShowReward(nullptr, nullptr);  // a new 20 s delay replaces the old one
    Advance(4.f);
    ASSERT_FALSE(AdSimulator::IsFullScreenShowing());
    Advance(12.f);  // the first delay would have ended by now
    // Only 16 s have passed since the rewarded show, so a gate found open here would come from the
    // replaced delay.
    EXPECT_FALSE(wrapper->IsGateOpen());
    // Makes 25 s since the rewarded show, or 22 without the 3 s the ad was on screen: past 20
    // either way.
    Advance(9.f);
    EXPECT_TRUE(wrapper->IsGateOpen());
}

TEST_F(NetworkWrapperTest, RewardedCompletedCallsCompleteOnce) {
    Start();
    int completes = 0;
    int fails = 0;
    ASSERT_TRUE(service->IsRewardAvailable());
    service->ShowReward([&] { ++completes; }, [&] { ++fails; });
    EXPECT_TRUE(logs.Contains("NetworkRewardWrapper.Show: OK"));
    EXPECT_EQ(completes, 0) << "not inside the call";
    EXPECT_FALSE(service->IsRewardAvailable()) << "a shown ad cannot be shown again";
    // Past the 2 s the reward takes; the ad is still open, so completion does not wait for the
    // close.
    Advance(2.5f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(logs.Contains("NetworkRewardWrapper.RewardOnUserEarnedReward"));
    ASSERT_TRUE(AdSimulator::PressClose());
    // Gives the close time to arrive, when a second completion would show up.
    Advance(1.f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(fails, 0);
    // A completed show lets go of its callbacks, unlike one closed early, which keeps them until
    // the next show.
    EXPECT_FALSE(wrapper->RewardWrapper()->HasStoredCallbacks());

    // The next reload cycle replaces the shown ad.
    Advance(5.f);
    EXPECT_EQ(AdSimulator::LoadCount(AdFormat::Rewarded), 3);
    EXPECT_TRUE(service->IsRewardAvailable());
}

TEST_F(NetworkWrapperTest, RewardedClosedEarlyCallsNothing) {
    Start();
    int calls = 0;
    service->ShowReward([&] { ++calls; }, [&] { ++calls; });
    Advance(1.f);
    ASSERT_TRUE(AdSimulator::PressClose());
    Advance(5.f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(wrapper->RewardWrapper()->HasStoredCallbacks()) << "kept until the next show replaces them";
}

TEST_F(NetworkWrapperTest, RewardedShowWithoutALoadedAdFailsAtOnce) {
    Start();
    service->ShowReward(nullptr, nullptr);
    // Uses up the loaded ad. Three seconds and a frame are too short for a reload cycle, so no
    // replacement is there when the wrapper is asked next.
    Advance(3.f);
    ASSERT_TRUE(AdSimulator::PressClose());
    Frame();
    // Asking the wrapper directly (the service would not): fail at once, and the delay restarts.
    logs.Clear();
    int fails = 0;
    int completes = 0;
    wrapper->ShowReward([&] { ++completes; }, [&] { ++fails; });
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(logs.Contains("NetworkRewardWrapper.Show: not loaded"));
    EXPECT_TRUE(logs.Contains("InterstitialAvailableDelay False     with delay = 20"));
}

TEST_F(NetworkWrapperTest, FailedLoadsAreLoggedAndRetriedByTheCycleOnlyWhileOnline) {
    // Both start-up loads of each kind fail.
    for (int i = 0; i < 2; ++i) {
        // Each call is used up by one load, so two per kind cover the wrapper's own load and the
        // service's first pass.
        AdSimulator::FailNextLoad(AdFormat::Rewarded, "No fill.");
        AdSimulator::FailNextLoad(AdFormat::Interstitial, "Timeout.");
    }
    Start();
    std::vector<bool> refreshed;
    // Subscribed after Start, so the two failures above are not in the list and the later result
    // must be exactly one true.
    wrapper->RewardWrapper()->OnRefresh().Add([&](bool ok) { refreshed.push_back(ok); });
    EXPECT_EQ(logs.Count("Rewarded ad failed to load an ad with error : No fill."), 2u);
    EXPECT_EQ(logs.Count("interstitial ad failed to load an ad with error : Timeout."), 2u);
    EXPECT_FALSE(service->IsRewardAvailable());

    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    // Covers at least one reload cycle without a connection and also uses up the 10 s start delay,
    // which the last check needs.
    Advance(10.f);
    EXPECT_EQ(AdSimulator::LoadCount(AdFormat::Rewarded), 2) << "no retry offline";
    EXPECT_EQ(AdSimulator::LoadCount(AdFormat::Interstitial), 2);
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Advance(5.f);
    EXPECT_EQ(AdSimulator::LoadCount(AdFormat::Rewarded), 3);
    EXPECT_EQ(AdSimulator::LoadCount(AdFormat::Interstitial), 3);
    EXPECT_EQ(AdSimulator::LoadCount(AdFormat::Banner), 2) << "a loaded banner is never requested again";
    Frame();  // the results arrive in a later frame
    EXPECT_EQ(refreshed, std::vector<bool>{true});
    EXPECT_TRUE(service->IsRewardAvailable());
    EXPECT_TRUE(service->IsInterstitialAvailable()) << "loaded and past the start delay";
}

TEST_F(NetworkWrapperTest, FailedFirstBannerCountsAsShownWithoutHeightUntilTheCycleRetries) {
    // The first view is replaced by the service's first pass before it reports; the second fails.
    AdSimulator::FailNextLoad(AdFormat::Banner, "stale");
    // The order matters: failures are taken in the order given, so "stale" meets the view that
    // gets replaced and "No fill." the one that follows it.
    AdSimulator::FailNextLoad(AdFormat::Banner, "No fill.");
    Start();
    EXPECT_FALSE(logs.Contains("eror = stale"));
    EXPECT_TRUE(logs.Contains("BannerAdHelper.HandlerOnAdFailedToLoad eror = No fill."));
    EXPECT_EQ(bannerRefreshes, 0) << "the wrapper's refresh is not the service's";
    // True although no view exists; the height of 0 is what tells a caller that no space is taken.
    EXPECT_TRUE(service->IsShowBanner());
    EXPECT_EQ(service->GetBannerHeight(), 0.f);
    EXPECT_FALSE(wrapper->BannerWrapper()->HasView());
    // Leaves room for the reload cycle and for its result in a later frame; load 3 is the first to
    // succeed.
    Advance(5.25f);
    EXPECT_EQ(AdSimulator::LoadCount(AdFormat::Banner), 3);
    EXPECT_TRUE(wrapper->IsBannerAvailable());
    EXPECT_GT(service->GetBannerHeight(), 0.f);
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 1);
}

TEST_F(NetworkWrapperTest, BannerHideAndShowThroughTheService) {
    Start();
    ASSERT_TRUE(service->IsShowBanner());
    const float height = service->GetBannerHeight();
    EXPECT_GT(height, 0.f);

    service->HideBanner();
    EXPECT_EQ(bannerRefreshes, 1);
    EXPECT_FALSE(service->IsShowBanner());
    EXPECT_EQ(service->GetBannerHeight(), 0.f);
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 0);

    service->ShowBanner();
    EXPECT_EQ(bannerRefreshes, 2) << "nothing was shown to hide: only the show refreshes";
    EXPECT_TRUE(service->IsShowBanner());
    EXPECT_EQ(service->GetBannerHeight(), height);
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 1);

    service->ShowBanner();  // hide, then show again
    // The hide and the show each raise a refresh, so the count goes from 2 to 4 while one banner
    // stays visible.
    EXPECT_EQ(bannerRefreshes, 4);
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 1);

    // The wrapper's own show succeeds only after a hide; its fail callback says so.
    int fails = 0;
    // The banner is showing with no hide before this call, so it fails, and it does so before
    // returning.
    wrapper->BannerWrapper()->Show(nullptr, [&] { ++fails; });
    EXPECT_EQ(fails, 1);
}

TEST_F(NetworkWrapperTest, TopBannerPosition) {
    config.BannerPosition = tavik::BannerPosition::Top;
    Start();
    EXPECT_EQ(wrapper->BannerWrapper()->Position, tavik::BannerPositionType::TOP);
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 1);
}

TEST_F(NetworkWrapperTest, WithoutConfigurationEveryLoadFailsQuietly) {
    // Start is not used because it would set a configuration; here the wrapper goes to Init
    // without SetConfig.
    engine::GameObject* root = engine::GameObject::Create("AdsService");
    service = root->AddComponent<AdsService>();
    wrapper = root->AddComponent<NetworkAdWrapper>();
    service->SetWrappers({wrapper});
    service->Init(nullptr, nullptr);
    Frame();
    EXPECT_TRUE(logs.Contains("NetworkAdWrapper.Init: no configuration"));
    EXPECT_TRUE(logs.Contains("Rewarded ad failed to load an ad with error : Invalid request"));
    EXPECT_FALSE(service->IsRewardAvailable());
    EXPECT_FALSE(service->IsInterstitialAvailable());
    // With the gate open, the unavailable interstitial above is due to the missing ad, not to a
    // delay.
    EXPECT_TRUE(wrapper->IsGateOpen()) << "a start delay of 0";
}

}  // namespace

namespace {

// The contract's closed notification, and the service's closed callback: once per shown
// advertisement, after the reward's callback, with whether the reward was earned.
TEST_F(NetworkWrapperTest, AClosedFullScreenAdIsReportedWithWhetherItsRewardWasEarned) {
    // No delays, so the interstitial check depends on loading alone.
    config.StartDelaySeconds = 0;
    config.DelayBetweenAdsSeconds = 0;
    Start();
    // One list for the per-show callbacks and the service-wide event, so comparing it checks their
    // order as well as their count.
    Strings events;
    service->OnFullScreenAdClosed.Add([&](tavik::FullScreenAdKind kind, bool earned) {
        events.push_back(
            std::string(kind == tavik::FullScreenAdKind::Rewarded ? "rewarded" : "interstitial") +
            (earned ? " earned" : " not earned"));
    });
    // before is the time until the close: 2.5 s earns the 2 s reward, 0.5 s does not. An ASSERT
    // that fails in here leaves the lambda but not the test.
    auto showReward = [&](float before) {
        ASSERT_TRUE(service->IsRewardAvailable());
        service->ShowReward(
            [&] { events.push_back("complete"); }, nullptr,
            [&](bool earned) { events.push_back(earned ? "closed earned" : "closed early"); });
        Advance(before);
        EXPECT_TRUE(events.empty() || events.back() != "closed earned") << "nothing closes on its own";
        ASSERT_TRUE(AdSimulator::PressClose());
        Advance(0.5f);
        Advance(5.f);  // the reload cycle brings the next one
    };
    showReward(2.5f);
    // The reward comes first, while the ad is open; the close then runs this show's own callback
    // before the service-wide event.
    EXPECT_EQ(events, (Strings{"complete", "closed earned", "rewarded earned"}));
    events.clear();
    showReward(0.5f);
    EXPECT_EQ(events, (Strings{"closed early", "rewarded not earned"}));
    events.clear();
    ASSERT_TRUE(service->IsInterstitialAvailable());
    service->TryShowInterstitial();
    Advance(1.5f);
    ASSERT_TRUE(AdSimulator::PressClose());
    Advance(0.5f);
    EXPECT_EQ(events, (Strings{"interstitial not earned"}));

    // No advertisement shown, nothing to close: the callback never runs, nor later for another show.
    events.clear();
    AdSimulator::FailNextShow(AdFormat::Rewarded, "Broken.");
    Advance(5.f);
    ASSERT_TRUE(service->IsRewardAvailable());
    // The show fails, so no ad opens and its closed callback has nothing to report.
    service->ShowReward(
        nullptr, [&] { events.push_back("fail"); }, [&](bool) { events.push_back("closed?"); });
    Advance(1.f);
    Advance(5.f);
    // A later show with no callbacks of its own: a closed callback kept from the failed show would
    // run when this one closes.
    service->ShowReward(nullptr, nullptr);
    Advance(0.5f);
    ASSERT_TRUE(AdSimulator::PressClose());
    Advance(0.5f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "closed?"), 0);
}

}  // namespace
