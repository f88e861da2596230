/*
 * Checks how AdsServiceOld picks wrappers, times interstitials, reloads ads and reports banner
 * changes, then checks the defaults of the legacy wrapper classes. Service tests register fakes,
 * set their loaded flags, and then call the service or advance game time. The outcome is read from
 * the shared call list, the captured log and event counters. The service is a singleton, so the
 * fixture disposes of it after each test to give the next one a new start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsServiceOld.h"
#include "ads/AdsTestSupport.h"
#include "ads/LegacyAdWrappers.h"

using tavik::AdCallback;
using tavik::AdsServiceOld;
using tavik::AdWrapperType;
using tavik::BannerPositionType;
using Strings = std::vector<std::string>;

namespace {

// A banner wrapper whose load state the test sets; records calls as "<name>.<operation>".
class FakeAd : public tavik::IBannerAdWrapper {
public:
    FakeAd(Strings* calls, std::string name) : _calls(calls), _name(std::move(name)) {}
    bool loaded = false;
    bool shown = false;
    BannerPositionType position = BannerPositionType::BOTTOM;

    bool IsLoad() override { return loaded; }
    // Records the request without setting loaded; an ad becomes available only when the test says
    // so.
    bool Request() override {
        Rec("Request");
        return true;
    }
    void Show(AdCallback complete, AdCallback fail) override {
        // The suffixes show which callbacks were passed: "B.Show+complete" means there was no fail
        // callback. Neither one is run.
        Rec(std::string("Show") + (complete ? "+complete" : "") + (fail ? "+fail" : ""));
        shown = true;
    }
    void Hide() override {
        Rec("Hide");
        shown = false;
    }
    void Destroy() override {}
    void PositionTo(BannerPositionType p) override { position = p; }
    bool IsShow() override { return shown; }
    // Differs from the 100 expected of the emulated banner, so a test can tell which of the two
    // supplied the height.
    float GetHeight() override { return 120.f; }
    BannerPositionType GetPosition() const override { return position; }
    void SetPosition(BannerPositionType p) override { position = p; }
    engine::Event<>& OnRefresh() override { return refresh; }

    engine::Event<> refresh;

private:
    void Rec(const std::string& op) { _calls->push_back(_name + "." + op); }
    Strings* _calls;
    std::string _name;
};

// A plain interstitial wrapper.
class FakeInterstitial : public tavik::IAdWrapper {
public:
    FakeInterstitial(Strings* calls, std::string name) : _calls(calls), _name(std::move(name)) {}
    bool loaded = false;
    bool IsLoad() override { return loaded; }
    bool Request() override {
        _calls->push_back(_name + ".Request");
        return true;
    }
    // Showing does not use up the ad: loaded stays as it was, so one fake can be shown repeatedly.
    void Show(AdCallback, AdCallback) override { _calls->push_back(_name + ".Show"); }
    void Hide() override { _calls->push_back(_name + ".Hide"); }
    void Destroy() override {}

private:
    Strings* _calls;
    std::string _name;
};

// A rewarded wrapper.
class FakeReward : public tavik::IRewardAdWrapper {
public:
    FakeReward(Strings* calls, std::string name) : _calls(calls), _name(std::move(name)) {}
    bool loaded = false;
    bool IsLoad() override { return loaded; }
    // Not recorded, so reload requests to this fake leave the call list unchanged.
    bool Request() override { return true; }
    void Show(AdCallback complete, AdCallback fail) override {
        _calls->push_back(_name + ".Show" + (complete ? "+complete" : "") + (fail ? "+fail" : ""));
    }
    void Hide() override {}
    void Destroy() override {}
    engine::Event<bool>& OnRefresh() override { return refresh; }
    engine::Event<bool> refresh;

private:
    Strings* _calls;
    std::string _name;
};

class AdsServiceOldTest : public adstest::AdsTest {
protected:
    // A derived destructor runs before its base's, so the service is disposed of while the engine
    // and the Updater still exist.
    ~AdsServiceOldTest() override { AdsServiceOld::Dispose(); }
    AdsServiceOld& ads() { return AdsServiceOld::Instance(); }

    // Sets just the three interstitial fields; the rest of the data keeps its defaults. Both
    // delays are in seconds.
    tavik::AdsData Data(int startDelay, int between, bool rewardRestarts) {
        tavik::AdsData d;
        d.Insterstitial.StartDelay = startDelay;
        d.Insterstitial.DelayBetweenAds = between;
        d.Insterstitial.RewardIsRestartDelay = rewardRestarts;
        return d;
    }
    // A fixture member, so it outlives the fakes declared inside a test body.
    Strings calls;
};

TEST_F(AdsServiceOldTest, ShowAdUsesTheFirstLoadedWrapperOfItsType) {
    // With no wrapper registered the call fails and logs; further down, registered but unloaded
    // wrappers also make it return false.
    EXPECT_FALSE(ads().ShowAd(AdWrapperType::INTERSTITIAL));
    EXPECT_TRUE(logs.Contains("ServiceAds.ShowAd: Not find wrapper for type = INTERSTITIAL"));
    ads().HideAd(AdWrapperType::BANNER);
    EXPECT_TRUE(logs.Contains("ServiceAds.HideAd: Not find wrapper for type = BANNER"));

    FakeInterstitial first(&calls, "1"), second(&calls, "2");
    ads().AddWrapper(AdWrapperType::INTERSTITIAL, &first);
    ads().AddWrapper(AdWrapperType::INTERSTITIAL, &second);
    EXPECT_FALSE(ads().ShowAd(AdWrapperType::INTERSTITIAL)) << "none loaded";
    EXPECT_FALSE(ads().IsAnyInterstitialAvailable());
    second.loaded = true;
    EXPECT_TRUE(ads().IsAnyInterstitialAvailable());
    EXPECT_TRUE(ads().ShowAd(AdWrapperType::INTERSTITIAL));
    // With both loaded, the order of registration decides, not the order of loading, so the next
    // show goes to "1".
    first.loaded = true;
    EXPECT_TRUE(ads().ShowAd(AdWrapperType::INTERSTITIAL));
    EXPECT_EQ(calls, (Strings{"2.Show", "1.Show"}));
    // Hiding reaches both wrappers in the order they were added, whereas showing picks one.
    ads().HideAd(AdWrapperType::INTERSTITIAL);
    EXPECT_EQ(calls, (Strings{"2.Show", "1.Show", "1.Hide", "2.Hide"}));
}

TEST_F(AdsServiceOldTest, InterstitialGateAndRewardedRestart) {
    FakeInterstitial inter(&calls, "I");
    FakeReward reward(&calls, "R");
    std::vector<bool> forwarded;
    ads().OnRefreshVideoReward.Add([&](bool v) { forwarded.push_back(v); });
    // Both ads stay loaded for the whole test, so only the time gate can hold an interstitial
    // back.
    inter.loaded = reward.loaded = true;
    ads().AddWrapper(AdWrapperType::INTERSTITIAL, &inter);
    ads().AddWrapper(AdWrapperType::REWARD, &reward);
    int showEvents = 0;
    ads().OnShowVideoReward.Add([&] { ++showEvents; });
    // A start delay of 10 s, 20 s between ads, and a rewarded show that restarts the wait.
    ads().Init(Data(10, 20, true), true);
    EXPECT_TRUE(logs.Contains("ServiceAds.Init: is debug = True"));
    EXPECT_TRUE(logs.Contains("InterstitialAvailableDelay available = False     with delay = 10"));
    ads().TryShowInterstitial();
    EXPECT_TRUE(calls.empty()) << "gate shut by the start delay";
    // A quarter second beyond the 10 s delay, so the result does not hang on the exact frame in
    // which the delay ends.
    Advance(10.25f);
    ads().TryShowInterstitial();
    EXPECT_EQ(calls, Strings{"I.Show"});
    // The show at 10.25 s has shut the gate for another 20 s, so it would reopen at about 30.25 s.
    EXPECT_FALSE(ads().IsInterstitialGateOpen());

    // The rewarded show passes only the complete callback and restarts the delay.
    Advance(15.f);
    // This happens at 25.25 s and moves the reopening to about 45.25 s.
    ads().ShowVideoRewarded(
        "lose", [] {}, [] {});
    EXPECT_EQ(calls.back(), "R.Show+complete");
    reward.refresh.Invoke(false);
    // One entry in all: neither adding the reward wrapper nor showing it raised this event.
    EXPECT_EQ(forwarded, std::vector<bool>{false});
    EXPECT_EQ(showEvents, 1);
    // Brings the clock to 35.25 s, past the old reopening at 30.25 s but short of the new one; the
    // last advance ends at 45.5 s, just beyond it.
    Advance(10.f);
    EXPECT_FALSE(ads().IsInterstitialGateOpen()) << "the first delay's reopening was replaced";
    Advance(10.25f);
    EXPECT_TRUE(ads().IsInterstitialGateOpen());
}

TEST_F(AdsServiceOldTest, ReloadCycleRequestsWhatIsNotLoaded) {
    FakeInterstitial loaded(&calls, "L"), missing(&calls, "M");
    loaded.loaded = true;
    ads().AddWrapper(AdWrapperType::INTERSTITIAL, &loaded);
    ads().AddWrapper(AdWrapperType::INTERSTITIAL, &missing);
    ads().Init(Data(0, 0, false), false);
    // Init asks for missing ads at once, without waiting for a cycle, and passes over the one
    // already loaded.
    EXPECT_EQ(calls, Strings{"M.Request"});
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    // Long enough for one reload cycle to come round while offline; it logs the error and requests
    // nothing.
    Advance(5.25f);
    EXPECT_EQ(calls, Strings{"M.Request"});
    EXPECT_TRUE(logs.Contains("Error. Check internet connection!"));
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The next cycle finds the network back and makes one request; the cycle lost offline is not
    // made up for.
    Advance(5.f);
    EXPECT_EQ(calls, (Strings{"M.Request", "M.Request"}));
}

TEST_F(AdsServiceOldTest, BannerStateRefreshesAndEmulation) {
    int refreshes = 0;
    ads().OnRefreshBanner.Add([&] { ++refreshes; });
    EXPECT_EQ(ads().GetBannerHeight(), 0.f);
    // Emulation is a toggle that needs no wrapper: the first call gives a height of 100, the
    // second returns it to 0, and both raise the refresh event.
    ads().EmulateBanner();
    EXPECT_EQ(ads().GetBannerHeight(), 100.f);
    ads().EmulateBanner();
    EXPECT_EQ(ads().GetBannerHeight(), 0.f);
    EXPECT_EQ(refreshes, 2);

    FakeAd banner(&calls, "B");
    ads().AddWrapper(AdWrapperType::BANNER, &banner);
    EXPECT_EQ(refreshes, 3) << "adding a wrapper refreshes";
    banner.refresh.Invoke();
    EXPECT_EQ(refreshes, 4) << "the banner wrapper's refresh is forwarded";
    EXPECT_FALSE(ads().BannerIsTop());
    banner.loaded = true;
    // The real banner's 120 now replaces the emulated height.
    ads().ShowBanner();
    EXPECT_EQ(ads().GetBannerHeight(), 120.f);
    ads().BannerPositionTo(BannerPositionType::TOP);
    EXPECT_TRUE(ads().GetBannerIsTop());
    ads().CheckBannerState();  // IsShowInStart is false: hidden
    EXPECT_EQ(calls.back(), "B.Hide");
    // The fake's Hide leaves its position alone, so this false does not come from the fake moving
    // back to the bottom.
    EXPECT_FALSE(ads().BannerIsTop());
}

TEST_F(AdsServiceOldTest, NativeWithoutWrappersLogs) {
    // With no native wrapper registered the call ends in a log entry, even with a null argument.
    ads().ShowNative(nullptr);
    EXPECT_TRUE(logs.Contains("ServiceAds.ShowNative: wrappers is null or empty"));
}

// Uses TEST instead of the fixture, so these classes are exercised without the advertising setup.
TEST(LegacyWrapperShapes, HaveNoWorkingImplementation) {
    tavik::AdBannerWrapper banner;
    // The default position is top although no banner is shown; the two answers are independent.
    EXPECT_TRUE(banner.IsTop());
    EXPECT_FALSE(banner.IsShow());
    EXPECT_THROW(banner.Request(), tavik::NotImplementedError);
    int refreshes = 0;
    banner.OnRefreshBanner.Add([&] { ++refreshes; });
    banner.Refresh();
    EXPECT_EQ(refreshes, 1);

    tavik::InterstitialWrappepAbstract inter;
    EXPECT_THROW(inter.Show(nullptr, nullptr), tavik::NotImplementedError);

    tavik::RewardWrappepAbstract reward;
    // Unlike the interstitial base above, which throws, the reward base reports failure by
    // returning false.
    EXPECT_FALSE(reward.Show("x", nullptr, nullptr));
    std::string got;
    // Folds both event arguments into one string, so a single comparison checks the name and the
    // flag.
    reward.OnRefresh.Add([&](const std::string& name, bool value) { got = name + (value ? "+" : "-"); });
    reward.Refresh("coins", true);
    EXPECT_EQ(got, "coins+");
}

}  // namespace
