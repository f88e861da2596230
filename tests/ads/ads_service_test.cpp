/*
 * Tests which ad wrapper the AdsService asks, and in what order, using two fake wrappers that
 * write their calls into one shared list. A test sets the fakes' flags, starts the service, calls
 * one of its methods or moves the simulated clock, and then compares the recorded calls. Starting
 * already runs a first reload pass and schedules the next, so Start empties the list before the
 * part under test. The later tests cover the offline case, destroyed wrappers and wrappers that
 * throw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsService.h"
#include "ads/AdsTestSupport.h"
#include "ads/EngineAdWrapper.h"
#include "ads/PortalAdWrapper.h"

using adstest::FakeWrapper;
using tavik::AdsService;
using Strings = std::vector<std::string>;

namespace {

// Both fakes hold a pointer to the same calls list, so the order of entries across A and B can be
// compared as well as the entries themselves.
class AdsServiceTest : public adstest::AdsTest {
protected:
    AdsServiceTest() {
        root = engine::GameObject::Create("AdsService");
        service = root->AddComponent<AdsService>();
        a = root->AddComponent<FakeWrapper>(&calls, "A");
        b = root->AddComponent<FakeWrapper>(&calls, "B");
        service->OnRefreshBanner.Add([this] { ++refreshes; });
    }

    // Init runs the first reload pass before it returns. The list is cleared after it so that
    // tests see just the calls they cause themselves; the captured log is left alone.
    void Start(std::vector<tavik::AdWrapper*> wrappers) {
        service->SetWrappers(wrappers);
        service->Init(nullptr, [this](tavik::BaseService*, bool ok) { completed = ok ? 1 : -1; });
        calls.clear();
    }

    engine::GameObject* root = nullptr;
    AdsService* service = nullptr;
    FakeWrapper* a = nullptr;
    FakeWrapper* b = nullptr;
    Strings calls;
    int refreshes = 0;
    // 0 means no answer yet, 1 success, -1 failure, so a callback that never came is told apart
    // from one that reported failure.
    int completed = 0;
};

TEST_F(AdsServiceTest, InitBindsStartsWrappersInOrderAndCompletesAtOnce) {
    service->SetWrappers({a, b});
    service->Init(nullptr, [this](tavik::BaseService*, bool ok) { completed = ok ? 1 : -1; });
    // No frame has passed since Init, so the completion callback must have run inside the call.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(service->IsComplete());
    EXPECT_EQ(tavik::InjectService::Get<AdsService>(), service);
    EXPECT_TRUE(logs.Contains("Start init service: AdsService"));
    // Init on every wrapper, then the first reload pass at once.
    EXPECT_EQ(calls, (Strings{"A.Init", "B.Init", "A.CheckAvailableAd", "B.CheckAvailableAd"}));
    EXPECT_FALSE(service->BannerIsTop());
}

TEST_F(AdsServiceTest, EmptyListAnswersNothingAndTheCycleStillRuns) {
    Start({});
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(service->IsInterstitialAvailable());
    EXPECT_FALSE(service->IsRewardAvailable());
    EXPECT_FALSE(service->IsShowBanner());
    EXPECT_EQ(service->GetBannerHeight(), 0.f);
    // Both callbacks set the same flag: with no wrapper to serve it, a reward request ends without
    // completing or failing.
    bool any = false;
    service->ShowReward([&] { any = true; }, [&] { any = true; });
    service->TryShowInterstitial();
    service->ShowBanner();
    service->HideBanner();
    EXPECT_FALSE(any);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(updater->DelayedCallCount(), 1u);
    // With a pass every five seconds, 12 seconds cover two of them. The count must still be one:
    // each pass schedules a single successor and pending calls do not pile up.
    Advance(12.f);
    EXPECT_EQ(updater->DelayedCallCount(), 1u) << "rescheduled each time";
}

TEST_F(AdsServiceTest, FirstAvailableWrapperServesEachKind) {
    Start({a, b});
    struct Case {
        bool aHas, bHas;
        Strings expected;
    };
    // Rewarded: only the first wrapper that has one is asked to show; the other is not touched.
    for (const Case& c : {Case{true, true, {"A.IsRewardAvailable", "A.ShowReward"}},
                          Case{false, true, {"A.IsRewardAvailable", "B.IsRewardAvailable", "B.ShowReward"}},
                          Case{false, false, {"A.IsRewardAvailable", "B.IsRewardAvailable"}}}) {
        a->reward = c.aHas;
        b->reward = c.bHas;
        calls.clear();
        int completes = 0;
        service->ShowReward([&] { ++completes; }, nullptr);
        EXPECT_EQ(calls, c.expected);
        // Read straight after the call, so completion has to arrive inside ShowReward. In the
        // second case A declines, B shows and the count is 1; in the third nobody shows and it
        // stays 0.
        EXPECT_EQ(completes, (c.aHas || c.bHas) ? 1 : 0) << "the caller's callback is passed unchanged";
    }
    for (const Case& c :
         {Case{true, true, {"A.IsInterstitialAvailable", "A.ShowInterstitial"}},
          Case{false, true, {"A.IsInterstitialAvailable", "B.IsInterstitialAvailable", "B.ShowInterstitial"}},
          Case{false, false, {"A.IsInterstitialAvailable", "B.IsInterstitialAvailable"}}}) {
        a->interstitial = c.aHas;
        b->interstitial = c.bHas;
        calls.clear();
        service->TryShowInterstitial();
        EXPECT_EQ(calls, c.expected);
        // This query asks the wrappers too, so it has to come after the comparison of calls or its
        // own entries would spoil it.
        EXPECT_EQ(service->IsInterstitialAvailable(), c.aHas || c.bHas);
    }
}

TEST_F(AdsServiceTest, BannerHideAndShowRaiseRefreshes) {
    Start({a, b});
    // Nothing shown: HideBanner does nothing.
    service->HideBanner();
    // Looking for a shown banner leaves no entry in calls; a refresh is raised when a banner
    // really changes, not for the request.
    EXPECT_EQ(refreshes, 0);
    EXPECT_TRUE(calls.empty());

    // Shown and loaded on the first wrapper: hidden, shown again, two refreshes.
    a->bannerLoaded = a->bannerShown = true;
    a->height = 150.f;
    service->ShowBanner();
    EXPECT_EQ(calls, (Strings{"A.HideBanner", "A.IsBannerAvailable", "A.ShowBanner"}));
    // One refresh comes from hiding A's banner and one from showing it again.
    EXPECT_EQ(refreshes, 2);
    EXPECT_TRUE(service->IsShowBanner());
    EXPECT_EQ(service->GetBannerHeight(), 150.f);

    // Shown but nothing loaded: hidden only, one refresh.
    a->bannerLoaded = false;
    calls.clear();
    refreshes = 0;
    service->ShowBanner();
    EXPECT_EQ(calls, (Strings{"A.HideBanner", "A.IsBannerAvailable", "B.IsBannerAvailable"}));
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(service->IsShowBanner());
    // A still has its height of 150, but a hidden banner counts as 0.
    EXPECT_EQ(service->GetBannerHeight(), 0.f);

    // Only the first shown wrapper is hidden.
    a->bannerShown = b->bannerShown = true;
    b->height = 90.f;
    calls.clear();
    service->HideBanner();
    EXPECT_EQ(calls, Strings{"A.HideBanner"});
    EXPECT_TRUE(b->bannerShown);
    // With A hidden, the height comes from the next wrapper still showing a banner, here B with
    // 90.
    EXPECT_EQ(service->GetBannerHeight(), 90.f);
}

TEST_F(AdsServiceTest, ReloadCycleEveryFiveSecondsOnlineAndOffline) {
    Start({a, b});
    const Strings pass{"A.CheckAvailableAd", "B.CheckAvailableAd"};
    Advance(4.5f);
    EXPECT_TRUE(calls.empty());
    // The clock is now at about 5.5 s, past the first repeat at 5 s and well short of the second
    // at 10 s, so exactly one pass is expected.
    Advance(1.f);
    EXPECT_EQ(calls, pass);

    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    calls.clear();
    logs.Clear();
    // From about 5.5 s to 20.5 s the cycle comes round near 10, 15 and 20 s: three log lines. It
    // keeps its schedule offline and skips just the wrappers.
    Advance(15.f);
    EXPECT_TRUE(calls.empty()) << "no wrapper is asked while offline";
    EXPECT_EQ(logs.Count("Error. Check internet connection!"), 3u);

    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    Advance(5.f);
    EXPECT_EQ(calls, pass) << "the next cycle after the connection returns reloads";

    // Game time stands still: so does the cycle.
    calls.clear();
    engine::Time::SetTimeScale(0.f);
    Advance(20.f);
    EXPECT_TRUE(calls.empty());
}

TEST_F(AdsServiceTest, DestroyedWrappersAreSkipped) {
    Start({a, b});
    b->reward = true;
    engine::Object::Destroy(a);
    // Destroy takes effect with the frame. The service was given A at the start and is not told of
    // its end, so it has to notice this by itself.
    Frame();
    calls.clear();
    service->ShowReward(nullptr, nullptr);
    EXPECT_EQ(calls, (Strings{"B.IsRewardAvailable", "B.ShowReward"}));
}

TEST_F(AdsServiceTest, PlaceholderWrappersNeverServe) {
    auto* placeholder = root->AddComponent<tavik::EngineAdWrapper>();
    auto* portal = root->AddComponent<tavik::PortalAdWrapper>();
    b->reward = true;
    Start({placeholder, portal, b});
    EXPECT_TRUE(logs.Contains("Need added define TV_PORTAL_ADS"));
    // The placeholder throws; the service logs it and goes on as if it could not serve.
    EXPECT_TRUE(logs.Contains("AdsService.CheckAvailableAd: wrapper AdsService failed"));
    int completes = 0;
    service->ShowReward([&] { ++completes; }, nullptr);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(calls, (Strings{"B.IsRewardAvailable", "B.ShowReward"}));
    EXPECT_FALSE(service->IsInterstitialAvailable());
    EXPECT_EQ(service->GetBannerHeight(), 0.f);
    logs.Clear();
    Advance(5.f);
    EXPECT_TRUE(logs.Contains("AdsService.CheckAvailableAd: wrapper AdsService failed"));
    EXPECT_EQ(updater->DelayedCallCount(), 1u) << "the cycle goes on";
}

}  // namespace
