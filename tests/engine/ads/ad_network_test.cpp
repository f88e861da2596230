/*
 * Drives the simulated ad network through a hand-stepped engine and checks what a game sees of it:
 * when loads answer, what the full-screen overlay and the banner strip show, and which
 * notifications arrive in which order. A test sets the simulator's script and settings, asks for
 * an ad and then steps frames, because results and notifications are delivered by a frame and not
 * inside the call that causes them. The simulator, the application values, the ad content and the
 * time scale are shared static state, so the fixture resets them around the tests. Countdowns run
 * in 0.25 s frames, with the checks placed clear of the limit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/ads/AdContent.h"
#include "engine/ads/AdSimulator.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/FullScreenAd.h"
#include "engine/ads/MobileAds.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

// Gives each test a known simulator and application state and collects the notifications of
// watched ads in one log. Tests that care about the latency set their own and call Load directly,
// since the load helpers step a single frame.
class AdNetworkTest : public enginetest::EngineTest {
protected:
    AdNetworkTest() {
        // Reset comes before SetLatency, so that the zero latency is the value the test starts
        // with. With it, one Frame() is enough to deliver a load.
        AdSimulator::Reset();
        Application::Reset();
        // A fixed lower-case id makes the test device check repeatable; that test lists the same
        // id in upper case.
        Application::SetDeviceUniqueIdentifier("0123456789abcdef0123456789abcdef");
        AdSimulator::SetLatency(0.f);
    }
    ~AdNetworkTest() override {
        // Shutdown has to come first: it drops callbacks still pending, and those may refer to
        // locals of the finished test. The engine belongs to the base class, so it is still alive
        // here, as is the event log.
        engine.Shutdown();
        AdSimulator::Reset();
        Application::Reset();
        Time::Reset();
    }

    // Subscribes a recorder to every full-screen notification of `ad`.
    void Watch(FullScreenAd& ad) {
        // The handlers capture the fixture, not the ad, so a watched ad must not raise anything
        // after the fixture is gone. Tests hold their ads in locals, which end earlier. Two
        // watched ads would write to the same log without telling which one spoke.
        ad.OnAdFullScreenContentOpened.Add([this] { events.push_back("opened"); });
        ad.OnAdImpressionRecorded.Add([this] { events.push_back("impression"); });
        ad.OnAdClicked.Add([this] { events.push_back("clicked"); });
        ad.OnAdFullScreenContentClosed.Add([this] { events.push_back("closed"); });
        // The message is joined to the tag, so one string comparison checks both that the show
        // failed and why.
        ad.OnAdFullScreenContentFailed.Add(
            [this](const AdError& e) { events.push_back("failed:" + e.GetMessage()); });
    }

    // Loads with the fixed unit id and returns the ad, or null if the load failed or has not
    // answered after one frame. The callback writes to a local by reference, so the latency must
    // be short enough for that one 1/60 s frame; a later answer would write to a variable that no
    // longer exists.
    std::shared_ptr<InterstitialAd> LoadInterstitial() {
        std::shared_ptr<InterstitialAd> loaded;
        InterstitialAd::Load("unit", AdRequest{},
                             [&](std::shared_ptr<InterstitialAd> ad, const LoadAdError*) { loaded = ad; });
        Frame();
        return loaded;
    }
    // Works like LoadInterstitial and has the same limit on the latency.
    std::shared_ptr<RewardedAd> LoadRewarded() {
        std::shared_ptr<RewardedAd> loaded;
        RewardedAd::Load("unit", AdRequest{},
                         [&](std::shared_ptr<RewardedAd> ad, const LoadAdError*) { loaded = ad; });
        Frame();
        return loaded;
    }

    // Finds the root object that carries the ad overlay by its name, and gives null while there is
    // none. It looks the root up anew on each call, so it also serves after a scene change.
    GameObject* NetworkRoot() {
        GameObject* found = nullptr;
        SceneManager::ForEachRoot([&](GameObject* root) {
            if (root->GetName() == "MobileAds") found = root;
            // True while nothing has been found keeps the walk going; the first match ends it.
            return found == nullptr;
        });
        return found;
    }

    // Filled by the handlers from Watch, in order of arrival. A test that checks a second phase
    // clears it in between or looks only at the last entry.
    Strings events;
};

TEST_F(AdNetworkTest, LoadResultArrivesInALaterFrameAfterTheLatency) {
    AdSimulator::SetLatency(1.f);
    int calls = 0;
    std::shared_ptr<InterstitialAd> loaded;
    InterstitialAd::Load("unit", AdRequest{}.AddKeyword("k"),
                         [&](std::shared_ptr<InterstitialAd> ad, const LoadAdError* error) {
                             ++calls;
                             loaded = ad;
                             EXPECT_EQ(error, nullptr);
                         });
    EXPECT_EQ(calls, 0) << "never inside the call";
    // Nine frames of 0.1 s make 0.9 s, short of the 1 s latency. The three that follow bring it to
    // 1.2 s, so rounding in the summed frame times cannot decide the result.
    Frames(9, 0.1f);
    EXPECT_EQ(calls, 0) << "not before the latency";
    Frames(3, 0.1f);
    // Exactly one call is expected although more frames ran than the latency needed.
    ASSERT_EQ(calls, 1);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->CanShowAd());
    EXPECT_EQ(AdSimulator::LoadCount(AdFormat::Interstitial), 1);
    EXPECT_EQ(AdSimulator::LastRequest(AdFormat::Interstitial).Keywords, Strings{"k"});
}

TEST_F(AdNetworkTest, ZeroLatencyStillWaitsForTheNextFrame) {
    bool done = false;
    MobileAds::Initialize([&](const InitializationStatus& s) { done = s.IsReady; });
    // The load is requested after Initialize and its callback expects done to be set already, so
    // two results due in the same frame must arrive in the order they were asked for.
    RewardedAd::Load("unit", AdRequest{},
                     [&](std::shared_ptr<RewardedAd>, const LoadAdError*) { EXPECT_TRUE(done); });
    EXPECT_FALSE(done);
    Frame();
    EXPECT_TRUE(done);
    EXPECT_TRUE(MobileAds::IsInitialized());
}

TEST_F(AdNetworkTest, FailedLoadsCarryAMessage) {
    // One way for a load to fail: script prepares the failure, unit is the id passed to Load, and
    // message is the exact text the error must carry.
    struct Case {
        const char* name;
        std::function<void()> script;
        std::string unit;
        std::string message;
    };
    const std::vector<Case> cases{
        {"scripted", [] { AdSimulator::FailNextLoad(AdFormat::Rewarded, "No fill."); }, "unit", "No fill."},
        {"offline", [] { Application::SetInternetReachability(NetworkReachability::NotReachable); }, "unit",
         "Network error: the device is offline."},
        {"empty unit id", [] {}, "", "Invalid request: the ad unit id is empty."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.script();
        // Both start values are wrong on purpose: if the callback never ran, the ad check and the
        // message check would both fail.
        std::string message = "(none)";
        bool gotAd = true;
        RewardedAd::Load(c.unit, AdRequest{}, [&](std::shared_ptr<RewardedAd> ad, const LoadAdError* error) {
            gotAd = ad != nullptr;
            message = error ? error->GetMessage() : "(no error)";
        });
        Frame();
        EXPECT_FALSE(gotAd);
        EXPECT_EQ(message, c.message);
        // Puts the connection back after each case. Without it the offline state would reach the
        // empty id case and the successful load after the loop.
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // A scripted failure is used once; the next load succeeds.
    EXPECT_NE(LoadRewarded(), nullptr);
}

TEST_F(AdNetworkTest, InterstitialOverlayClosesOnlyAfterTheCloseDelay) {
    // The close delay is set before Show. The checks then fall at 0.5 s, where closing must be
    // refused, and at 2.5 s, where it must be possible.
    AdSimulator::Settings().interstitialCloseSeconds = 2.f;
    auto ad = LoadInterstitial();
    ASSERT_NE(ad, nullptr);
    Watch(*ad);
    ad->Show();
    EXPECT_TRUE(AdSimulator::IsFullScreenShowing()) << "the overlay is up at once";
    EXPECT_TRUE(events.empty()) << "notifications come later";
    EXPECT_FALSE(ad->CanShowAd());
    Frames(2, 0.25f);
    EXPECT_EQ(events, (Strings{"opened", "impression"}));
    EXPECT_FALSE(AdSimulator::IsCloseAvailable());
    // A refused press returns false and must leave the overlay up, otherwise the later checks on
    // it would find nothing.
    EXPECT_FALSE(AdSimulator::PressClose());
    Frames(8, 0.25f);
    ASSERT_TRUE(AdSimulator::IsCloseAvailable());

    // The overlay is drawn on the network's kept canvas: a title and a usable close button.
    GameObject* root = NetworkRoot();
    ASSERT_NE(root, nullptr);
    GameObject* overlay = root->FindChild("FullScreenAd");
    ASSERT_NE(overlay, nullptr);
    auto* title = overlay->FindByPath("Panel/Title")->GetComponent<Text>();
    EXPECT_EQ(title->GetText(), "Advertisement");
    auto* close = overlay->FindByPath("Panel/Close")->GetComponent<Button>();
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->IsInteractable());
    // Pressing the button takes the overlay down at once, while the "closed" notification needs
    // the next frame. Game code therefore must not take the missing overlay as a sign that its
    // close handler has run.
    close->Press();
    EXPECT_FALSE(AdSimulator::IsFullScreenShowing());
    Frame();
    EXPECT_EQ(events, (Strings{"opened", "impression", "closed"}));

    // Shown once only.
    ad->Show();
    // The second Show does not throw or return an error; the refusal comes as a failure
    // notification one frame later.
    Frame();
    EXPECT_EQ(events.back(), "failed:The ad has already been shown.");
    EXPECT_FALSE(AdSimulator::IsFullScreenShowing());
}

TEST_F(AdNetworkTest, InterstitialCountdownAndCloseButtonAgreeAndTheBackKeyCloses) {
    AdSimulator::Settings().interstitialCloseSeconds = 2.f;
    auto ad = LoadInterstitial();
    ASSERT_NE(ad, nullptr);
    Watch(*ad);
    ad->Show();
    // One short frame builds the overlay's texts. At least 1.98 s of the 2 s are then left, and
    // the label reads 2, so the seconds are rounded up.
    Frame();
    GameObject* overlay = NetworkRoot()->FindChild("FullScreenAd");
    ASSERT_NE(overlay, nullptr);
    GameObject* close = overlay->FindByPath("Panel/Close");
    auto* countdown = overlay->FindByPath("Panel/Countdown")->GetComponent<Text>();
    // While the countdown runs there is no close button, and the back key does nothing.
    EXPECT_EQ(countdown->GetText(), "Close in 2");
    EXPECT_FALSE(close->ActiveSelf());
    input.keys.push_back({"Escape", true});
    // Frame() empties the key list after the step, so press and release have to be queued for
    // separate frames to be seen as two events.
    Frame(0.25f);
    input.keys.push_back({"Escape", false});
    Frames(3, 0.25f);
    EXPECT_TRUE(AdSimulator::IsFullScreenShowing());
    // About 1.02 s have passed by now, which leaves 0.98 s, and rounding up gives 1.
    EXPECT_EQ(countdown->GetText(), "Close in 1");
    EXPECT_FALSE(close->ActiveSelf());
    // The title keeps clear of the close button's corner.
    const Rect t = overlay->FindByPath("Panel/Title")->GetTransform()->WorldBounds();
    // Five more frames bring the total to about 2.27 s, past the delay of 2 s: the countdown text
    // empties and the button becomes active together.
    Frames(5, 0.25f);
    const Rect c = close->GetTransform()->WorldBounds();
    EXPECT_EQ(countdown->GetText(), "");
    ASSERT_TRUE(close->ActiveSelf());
    EXPECT_TRUE(close->GetComponent<Button>()->IsInteractable());
    // World y grows upwards, so y + h is the title's top edge and c.y the button's bottom edge. At
    // least 8 units must lie between them.
    EXPECT_LE(t.y + t.h + 8.f, c.y) << "title top " << t.y + t.h << ", close bottom " << c.y;
    // Then the back key closes it, as the button would.
    input.keys.push_back({"AC Back", true});
    Frame();
    EXPECT_FALSE(AdSimulator::IsFullScreenShowing());
    // The overlay is already gone; this frame gives the "closed" notification time to arrive.
    Frame();
    EXPECT_EQ(events.back(), "closed");
}

TEST_F(AdNetworkTest, RewardedCountdownEarnsTheRewardOnce) {
    AdSimulator::Settings().rewardedSeconds = 2.f;
    AdSimulator::Settings().rewardType = "coin";
    AdSimulator::Settings().rewardAmount = 5.0;
    auto ad = LoadRewarded();
    ASSERT_NE(ad, nullptr);
    Watch(*ad);
    std::vector<Reward> rewards;
    ad->Show([&](const Reward& r) { rewards.push_back(r); });
    EXPECT_TRUE(AdSimulator::IsCloseAvailable()) << "a rewarded ad can be closed at any time";
    // Six frames are 1.5 s of the 2 s countdown, so nothing is earned yet. The next six reach 3 s,
    // past its end.
    Frames(6, 0.25f);
    EXPECT_TRUE(rewards.empty());
    EXPECT_GT(AdSimulator::RewardSecondsLeft(), 0.f);
    Frames(6, 0.25f);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].Type, "coin");
    EXPECT_EQ(rewards[0].Amount, 5.0);
    EXPECT_TRUE(AdSimulator::IsFullScreenShowing()) << "the player still closes it";
    // Another 2 s with the overlay still up would show a countdown that starts over or pays again.
    Frames(8, 0.25f);
    EXPECT_EQ(rewards.size(), 1u);
    ASSERT_TRUE(AdSimulator::PressClose());
    Frame();
    EXPECT_EQ(events, (Strings{"opened", "impression", "closed"}));
    EXPECT_EQ(rewards.size(), 1u);

    // The reward callback of a refused Show must never be called. The 5 s that follow are longer
    // than a whole countdown, so a hidden second run would be noticed.
    ad->Show([&](const Reward& r) { rewards.push_back(r); });
    Frames(20, 0.25f);
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_EQ(events.back(), "failed:The ad has already been shown.");
}

TEST_F(AdNetworkTest, ClosingARewardedAdEarlyEarnsNothing) {
    AdSimulator::Settings().rewardedSeconds = 3.f;
    auto ad = LoadRewarded();
    ASSERT_NE(ad, nullptr);
    Watch(*ad);
    int rewards = 0;
    ad->Show([&](const Reward&) { ++rewards; });
    // Closes after 1 s of 3 s. The 20 frames after it cover 5 s, so a countdown that went on
    // behind the closed overlay would still pay and fail the test.
    Frames(4, 0.25f);
    ASSERT_TRUE(AdSimulator::PressClose());
    Frames(20, 0.25f);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(events, (Strings{"opened", "impression", "closed"}));
}

TEST_F(AdNetworkTest, AutoCloseEndsOverlaysForAutomatedRuns) {
    struct Case {
        float rewardedSeconds;
        float autoClose;
        int rewards;
    };
    // Each case runs for 3 s. In the first the countdown ends at 1 s and the overlay closes at 2
    // s, so the reward is earned; in the second the overlay closes at 1 s, before the 3 s
    // countdown is over, and nothing is earned.
    for (const Case& c : {Case{1.f, 2.f, 1}, Case{3.f, 1.f, 0}}) {
        SCOPED_TRACE(c.autoClose);
        AdSimulator::Settings().rewardedSeconds = c.rewardedSeconds;
        AdSimulator::Settings().autoCloseSeconds = c.autoClose;
        auto ad = LoadRewarded();
        ASSERT_NE(ad, nullptr);
        int rewards = 0;
        bool closed = false;
        ad->OnAdFullScreenContentClosed.Add([&] { closed = true; });
        ad->Show([&](const Reward&) { ++rewards; });
        Frames(12, 0.25f);
        EXPECT_FALSE(AdSimulator::IsFullScreenShowing());
        EXPECT_TRUE(closed);
        EXPECT_EQ(rewards, c.rewards);
    }
    // The auto close time of 1 s from the last case still applies. The 2 s stepped here are past
    // it but well short of the 5 s close delay.
    AdSimulator::Settings().interstitialCloseSeconds = 5.f;
    auto interstitial = LoadInterstitial();
    interstitial->Show();
    Frames(8, 0.25f);
    EXPECT_FALSE(AdSimulator::IsFullScreenShowing()) << "auto close does not wait for the close delay";
}

TEST_F(AdNetworkTest, ShowFailuresAreReportedLater) {
    auto first = LoadInterstitial();
    auto second = LoadInterstitial();
    ASSERT_TRUE(first && second);
    Watch(*second);
    first->Show();
    second->Show();  // another full-screen ad is up
    EXPECT_TRUE(events.empty());
    Frame();
    EXPECT_EQ(events, Strings{"failed:Another full-screen ad is already showing."});
    // A show refused because another ad is up does not use the ad up, so the same object can be
    // shown again later.
    EXPECT_TRUE(second->CanShowAd()) << "it was never shown";
    // The setting is read while an ad is on screen, so changing it after Show still ends that ad.
    // Zero means close right away, not "off".
    AdSimulator::Settings().autoCloseSeconds = 0.f;
    Frames(2);
    ASSERT_FALSE(AdSimulator::IsFullScreenShowing());

    events.clear();
    // The slot is free again, so this failure can only come from the script. The overlay must not
    // appear even for a moment, yet the report still waits for a frame.
    AdSimulator::FailNextShow(AdFormat::Interstitial, "Scripted show failure.");
    second->Show();
    EXPECT_FALSE(AdSimulator::IsFullScreenShowing());
    Frame();
    EXPECT_EQ(events, Strings{"failed:Scripted show failure."});
}

TEST_F(AdNetworkTest, DestroyedAdsRaiseNothingButAnAdOnScreenFinishes) {
    AdSimulator::Settings().rewardedSeconds = 1.f;
    auto idle = LoadRewarded();
    Watch(*idle);
    idle->Destroy();
    EXPECT_FALSE(idle->CanShowAd());
    // A destroyed ad stays silent altogether: unlike an ad that was already shown, it does not
    // even report a failure.
    idle->Show([](const Reward&) { ADD_FAILURE() << "destroyed"; });
    Frames(12, 0.25f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(AdSimulator::IsFullScreenShowing());

    // Destroy while the player watches: the reward and the close still arrive, then nothing more.
    auto shown = LoadRewarded();
    Watch(*shown);
    int rewards = 0;
    shown->Show([&](const Reward&) { ++rewards; });
    Frame();
    // From here the network has to keep the presentation going by itself. The following 2 s pass
    // the 1 s countdown, so the reward falls due after Destroy and must still be paid.
    shown->Destroy();
    Frames(8, 0.25f);
    EXPECT_EQ(rewards, 1);
    ASSERT_TRUE(AdSimulator::PressClose());
    Frame();
    EXPECT_EQ(events, (Strings{"opened", "impression", "closed"}));
    EXPECT_TRUE(shown->IsDestroyed());
}

TEST_F(AdNetworkTest, OverlayTakesThePointerFromTheGame) {
    GameObject* game = GameObject::Create("GameCanvas");
    game->AddComponent<Canvas>();
    GameObject* area = GameObject::Create("Area", game);
    area->GetTransform()->StretchToParent();
    area->AddComponent<Image>();
    int clicks = 0;
    area->AddComponent<Button>()->OnClick().Add([&] { ++clicks; });
    // A click needs a press and a release at the same spot in two separate frames, since Frame()
    // empties the pointer list after each step.
    auto tap = [&] {
        const Vec2 centre{270.f, 300.f};  // window pixels, away from the close button
        input.pointers.push_back({PointerInput::Phase::Down, 0, centre});
        Frame();
        input.pointers.push_back({PointerInput::Phase::Up, 0, centre});
        Frame();
    };
    // This first tap proves that the button can be hit at all; without it, the unchanged count
    // under the ad would prove nothing.
    tap();
    ASSERT_EQ(clicks, 1);

    auto ad = LoadInterstitial();
    ad->Show();
    tap();
    EXPECT_EQ(clicks, 1) << "nothing below reacts while the ad shows";
    AdSimulator::Settings().autoCloseSeconds = 0.f;
    Frames(2);
    // Once the overlay is gone the same tap must count again, which shows that the pointer was
    // blocked only for the time of the ad.
    tap();
    EXPECT_EQ(clicks, 2);
}

TEST_F(AdNetworkTest, AutomatedRunSettings) {
    // Set before ConfigureForAutomatedRuns, which must leave the countdown short enough to finish
    // within the 2.5 s stepped below.
    AdSimulator::Settings().rewardedSeconds = 1.f;
    AdSimulator::ConfigureForAutomatedRuns();
    int rewards = 0;
    std::shared_ptr<RewardedAd> ad;
    // Loaded by hand because the latency is now half a second and LoadRewarded steps only one
    // short frame. After 0.25 s there must be no ad, after 0.75 s there must be one.
    RewardedAd::Load("unit", AdRequest{}, [&](std::shared_ptr<RewardedAd> a, const LoadAdError*) { ad = a; });
    Frame(0.25f);
    EXPECT_EQ(ad, nullptr) << "a fixed half-second latency";
    Frames(2, 0.25f);
    ASSERT_NE(ad, nullptr);
    ad->Show([&](const Reward&) { ++rewards; });
    Frames(10, 0.25f);
    EXPECT_FALSE(AdSimulator::IsFullScreenShowing());
    EXPECT_EQ(rewards, 1);

    // With these arguments the ad is there after a single frame, so LoadRewarded works again, and
    // the overlay closes too early for a reward. The count therefore stays at the 1 of the first
    // run.
    AdSimulator::ConfigureForAutomatedRuns(false, 0.f);
    ad = LoadRewarded();
    ASSERT_NE(ad, nullptr);
    ad->Show([&](const Reward&) { ++rewards; });
    Frames(10, 0.25f);
    EXPECT_FALSE(AdSimulator::IsFullScreenShowing());
    EXPECT_EQ(rewards, 1) << "closed before the countdown ended";
}

TEST_F(AdNetworkTest, ClickOnThePanelIsReported) {
    auto ad = LoadInterstitial();
    Watch(*ad);
    ad->Show();
    Frame();
    EXPECT_TRUE(AdSimulator::PressAd());
    Frame();
    // The list ends with "clicked": a tap on the ad does not close it.
    EXPECT_EQ(events, (Strings{"opened", "impression", "clicked"}));
}

TEST_F(AdNetworkTest, PauseOptionStopsGameTimeWhileAFullScreenAdShows) {
    MobileAds::SetiOSAppPauseOnBackground(true);
    // A scale other than 1 shows that closing brings back the value in force before Show and not
    // just the normal speed.
    Time::SetTimeScale(0.5f);
    auto ad = LoadInterstitial();
    ad->Show();
    EXPECT_EQ(Time::TimeScale(), 0.f);
    AdSimulator::Settings().autoCloseSeconds = 0.f;
    // The overlay has to close while the time scale is 0, so ending the ad must not depend on game
    // time moving on.
    Frames(2);
    EXPECT_FALSE(AdSimulator::IsFullScreenShowing());
    EXPECT_EQ(Time::TimeScale(), 0.5f);
}

TEST_F(AdNetworkTest, OverlayStaysAcrossSceneChanges) {
    engine.RegisterScene(0, "A", [](Scene& s) { s.CreateRoot("A"); });
    engine.RegisterScene(1, "B", [](Scene& s) { s.CreateRoot("B"); });
    engine.LoadFirstScene(0);
    Frame();
    auto ad = LoadInterstitial();
    ad->Show();
    // The scene is changed with the ad on screen. The overlay lives under the network's own root,
    // which must outlast the scene that was active at Show.
    SceneManager::LoadScene(1);
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "B");
    EXPECT_TRUE(AdSimulator::IsFullScreenShowing());
    ASSERT_NE(NetworkRoot(), nullptr);
    EXPECT_NE(NetworkRoot()->FindChild("FullScreenAd"), nullptr);
}

TEST_F(AdNetworkTest, BannerStripFollowsLoadHideShowAndDestroy) {
    auto view = BannerView::Create("banner", AdSize::SmartBanner(), AdPosition::Bottom);
    Strings log;
    view->OnBannerAdLoaded.Add([&] { log.push_back("loaded"); });
    view->OnAdImpressionRecorded.Add([&] { log.push_back("impression"); });
    view->OnAdClicked.Add([&] { log.push_back("clicked"); });
    view->OnAdFullScreenContentOpened.Add([&] { log.push_back("opened"); });
    view->OnAdFullScreenContentClosed.Add([&] { log.push_back("closed"); });
    EXPECT_GT(view->GetHeightInPixels(), 0.f) << "known before the load";
    view->LoadAd(AdRequest{});
    // LoadAd alone shows nothing; the strip appears with the result, in the next frame, without a
    // call to Show.
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 0);
    Frame();
    EXPECT_EQ(log, (Strings{"loaded", "impression"}));
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 1);

    GameObject* strip = view->Strip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetComponentInChildren<Text>()->GetText(), "Test Ad");
    // The view reports window pixels while the strip is laid out in canvas units. In the default
    // window 75 pixels at scale 0.5 make 150 units.
    const float expectedUnits = view->GetHeightInPixels() / Canvas::ScaleFactor();
    EXPECT_FLOAT_EQ(strip->GetTransform()->Size().y, expectedUnits);
    EXPECT_FLOAT_EQ(strip->GetTransform()->WorldBounds().y, 0.f) << "along the bottom edge";

    view->Hide();
    // The second Hide checks that hiding is not counted: a single Show has to bring the strip
    // back.
    view->Hide();
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 0);
    view->Show();
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 1);
    view->SetPosition(AdPosition::Top);
    Frame();
    // The strip is fetched again after the move instead of reusing the earlier pointer. Its top
    // edge, y + h, must meet the canvas height.
    Rect top = view->Strip()->GetTransform()->WorldBounds();
    EXPECT_FLOAT_EQ(top.y + top.h, Canvas::Size().y) << "along the top edge";

    EXPECT_TRUE(AdSimulator::PressBanner());
    Frame();
    // A banner tap reports the click and then the opening and closing of the content behind it,
    // all by the next frame.
    EXPECT_EQ(log, (Strings{"loaded", "impression", "clicked", "opened", "closed"}));

    view->Destroy();
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 0);
    EXPECT_EQ(view->GetHeightInPixels(), 0.f);
    // A load on a destroyed view is ignored: the log keeps its five entries.
    view->LoadAd(AdRequest{});
    Frame();
    EXPECT_EQ(log.size(), 5u) << "nothing after Destroy";
}

TEST_F(AdNetworkTest, BannerLoadFailureAndSupersededLoads) {
    auto view = BannerView::Create("banner", AdSize::SmartBanner(), AdPosition::Bottom);
    Strings log;
    view->OnBannerAdLoaded.Add([&] { log.push_back("loaded"); });
    view->OnBannerAdLoadFailed.Add([&](const LoadAdError& e) { log.push_back("failed:" + e.GetMessage()); });
    AdSimulator::FailNextLoad(AdFormat::Banner, "No fill.");
    view->LoadAd(AdRequest{});
    Frame();
    EXPECT_EQ(log, Strings{"failed:No fill."});
    EXPECT_FALSE(view->IsLoaded());
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 0);

    // Only the latest load of a view reports.
    AdSimulator::FailNextLoad(AdFormat::Banner, "stale");
    view->LoadAd(AdRequest{});
    // The first of these two loads takes the scripted failure, the second replaces it before
    // either has answered. Only "loaded" may arrive, and "stale" must not appear.
    view->LoadAd(AdRequest{});
    Frame();
    EXPECT_EQ(log, (Strings{"failed:No fill.", "loaded"}));

    // A view dropped by its owner takes its strip and its pending results with it.
    auto other = BannerView::Create("banner", AdSize::Banner(), AdPosition::Bottom);
    other->LoadAd(AdRequest{});
    // This load is still pending when its view goes, so the result must neither reach the dead
    // view nor create a strip. The view reset next has a visible strip, which must disappear as
    // well.
    other.reset();
    view.reset();
    Frames(2);
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 0);
}

TEST_F(AdNetworkTest, SmartBannerHeightFollowsTheScreen) {
    // 540 x 960 window: 1.5 pixels per unit across 360 units, 640 units high -> 50 units.
    Frame();
    auto view = BannerView::Create("banner", AdSize::SmartBanner(), AdPosition::Bottom);
    EXPECT_FLOAT_EQ(view->GetHeightInPixels(), 75.f);
    EXPECT_FLOAT_EQ(view->GetWidthInPixels(), 540.f);
    // The density comes from the short side, so a wide window does not get a taller strip:
    // 32 units up to 400 units high, 50 up to 720, 90 above.
    struct Case {
        // Window size in pixels and the banner height expected for it. For 540 x 1200 the density
        // is 540 / 360 = 1.5, the height is 800 units, which selects 90 units, and 90 * 1.5 gives
        // 135 pixels.
        engine::Vec2Int screen;
        float pixels;
    };
    for (const Case& c : {Case{{360, 640}, 50.f}, Case{{540, 1200}, 135.f}, Case{{1080, 1920}, 150.f},
                          Case{{900, 600}, 53.f}, Case{{1280, 300}, 27.f}, Case{{1920, 1080}, 96.f}}) {
        // The view was created for the first window and must follow each new size after one frame.
        // For 900 x 600 the short side gives 600 / 360, and 32 units become 53.3, expected as 53;
        // for 1280 x 300 they become 26.7, expected as 27, so pixels are rounded to the nearest.
        input.screenSize = c.screen;
        Frame();
        EXPECT_FLOAT_EQ(view->GetHeightInPixels(), c.pixels) << c.screen.x << "x" << c.screen.y;
        EXPECT_FLOAT_EQ(view->GetWidthInPixels(), float(c.screen.x));
    }
    // A set height replaces the computed one at once, without a frame in between.
    AdSimulator::Settings().bannerHeightPixels = 120.f;
    EXPECT_FLOAT_EQ(view->GetHeightInPixels(), 120.f);
}

TEST_F(AdNetworkTest, TestDevicesMatchThisDeviceWithoutRegardToCase) {
    EXPECT_FALSE(MobileAds::IsTestDevice());
    // The matching id stands second in the list and differs from the device's id only in case, so
    // the whole list has to be searched.
    MobileAds::SetRequestConfiguration(RequestConfiguration{{"OTHER", "0123456789ABCDEF0123456789ABCDEF"}});
    EXPECT_TRUE(MobileAds::IsTestDevice());
    auto ad = LoadInterstitial();
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(ad->GetResponseInfo().IsTestDevice);
    EXPECT_NE(ad->GetResponseInfo().ToString().find("TestDevice: True"), std::string::npos);
}

TEST_F(AdNetworkTest, PendingWorkDiesWithTheEngine) {
    AdSimulator::SetLatency(5.f);
    bool called = false;
    InterstitialAd::Load("unit", AdRequest{},
                         [&](std::shared_ptr<InterstitialAd>, const LoadAdError*) { called = true; });
    EXPECT_EQ(AdSimulator::PendingCallbackCount(), 1u);
    // Pending results are dropped, not delivered early. The fixture's destructor shuts the engine
    // down again, so a second Shutdown must do no harm.
    engine.Shutdown();
    EXPECT_EQ(AdSimulator::PendingCallbackCount(), 0u);
    EXPECT_FALSE(called);
}

}  // namespace

namespace {

// The application hands the overlay its words (the player's language, the language's font); a
// format keeps its seconds, and an empty answer falls back to the built-in English.
TEST_F(AdNetworkTest, TheOverlaySpeaksTheApplicationsWords) {
    AdSimulator::Settings().rewardedSeconds = 2.f;
    // The source is asked for each text by kind and answers with words and a font. {0} stands for
    // the seconds left, so the rewarded countdown of 2 s first reads "Belohnung in 2".
    engine::AdContent::SetTextSource([](engine::AdText which) -> engine::AdLabel {
        switch (which) {
        case engine::AdText::Title: return {"Werbung", "cjk"};
        case engine::AdText::RewardIn: return {"Belohnung in {0}", "cjk"};
        case engine::AdText::RewardEarned: return {"", ""};  // missing: English
        case engine::AdText::CloseIn: return {"Schließen in {0}", ""};
        case engine::AdText::Marker: return {"Anzeige", ""};
        }
        return {};
    });
    auto ad = LoadRewarded();
    ASSERT_NE(ad, nullptr);
    ad->Show([](const engine::Reward&) {});
    Frame();
    GameObject* overlay = NetworkRoot()->FindChild("FullScreenAd");
    ASSERT_NE(overlay, nullptr);
    auto* title = overlay->FindByPath("Panel/Title")->GetComponent<Text>();
    auto* countdown = overlay->FindByPath("Panel/Countdown")->GetComponent<Text>();
    EXPECT_EQ(title->GetText(), "Werbung");
    EXPECT_EQ(title->GetFont(), "cjk");
    EXPECT_EQ(countdown->GetText(), "Belohnung in 2");
    // These 2.5 s end the countdown and switch the label to the text the source leaves empty. The
    // English words must come with the empty font and not keep "cjk" from the text before.
    Frames(10, 0.25f);
    EXPECT_EQ(countdown->GetText(), "Reward earned");
    EXPECT_EQ(countdown->GetFont(), "");
    AdSimulator::PressClose();
    Frame();
    AdSimulator::Reset();
    EXPECT_EQ(engine::AdContent::Text(engine::AdText::Title).text, "Advertisement")
        << "Reset drops the source";
}

}  // namespace

namespace {

// The application's games take the place of the test look, in turn: on the banner strip (icon,
// name, line, the "Ad" marker) and on the full-screen panel (under its "Advertisement" title); a
// tap opens the shown game's link through the application's link opener.
TEST_F(AdNetworkTest, HouseAdvertisementsShowTheApplicationsGamesAndOpenTheirLinks) {
    std::vector<std::string> opened;
    // The handler writes to a local of this test, so it is removed again at the end.
    Application::SetOpenUrlHandler([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    engine::AdContent::SetHouseAdSource([] {
        return std::vector<engine::HouseAd>{
            {"pictures/a.png", "Alpha", {"Line A", ""}, "https://example.test/a"},
            {"pictures/b.png", "Beta", {"Line B", "cjk"}, "https://example.test/b"},
        };
    });
    // Reads the text at a path below root. A missing root or object gives "?", so the comparison
    // fails with a readable value instead of a null access.
    auto text = [](GameObject* root, const char* path) {
        GameObject* go = root ? root->FindByPath(path) : nullptr;
        return go ? go->GetComponent<Text>()->GetText() : std::string("?");
    };

    auto view = BannerView::Create("banner", AdSize::SmartBanner(), AdPosition::Bottom);
    view->LoadAd(AdRequest{});
    Frames(2);
    ASSERT_TRUE(view->IsOnScreen());
    GameObject* strip = view->Strip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(text(strip, "Name"), "Alpha");
    EXPECT_EQ(text(strip, "Line"), "Line A");
    EXPECT_EQ(text(strip, "Marker/Text"), "Ad") << "still an advertisement";
    EXPECT_EQ(strip->FindByPath("Label"), nullptr) << "no test label";
    ASSERT_TRUE(AdSimulator::PressBanner());
    // The link opens inside the press itself, with no frame in between, unlike the click
    // notifications.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.test/a"}));

    auto ad = LoadRewarded();
    ASSERT_NE(ad, nullptr);
    ad->Show([](const engine::Reward&) {});
    Frame();
    GameObject* overlay = NetworkRoot()->FindChild("FullScreenAd");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(text(overlay, "Panel/Title"), "Advertisement");
    // The banner has used up Alpha, so the rewarded ad gets Beta: banner and full-screen ads share
    // one turn.
    EXPECT_EQ(text(overlay, "Panel/Name"), "Beta") << "the next game in turn";
    EXPECT_EQ(overlay->FindByPath("Panel/Line")->GetComponent<Text>()->GetFont(), "cjk");
    ASSERT_TRUE(AdSimulator::PressAd());
    EXPECT_EQ(opened.back(), "https://example.test/b");
    AdSimulator::PressClose();
    Frame();

    // Without games: the plain look, and a tap opens nothing.
    engine::AdContent::SetHouseAdSource([] { return std::vector<engine::HouseAd>{}; });
    view->Destroy();
    auto plain = BannerView::Create("banner", AdSize::SmartBanner(), AdPosition::Bottom);
    plain->LoadAd(AdRequest{});
    Frames(2);
    EXPECT_EQ(text(plain->Strip(), "Label"), "Test Ad");
    ASSERT_TRUE(AdSimulator::PressBanner());
    // The count is still the two links opened by the house advertisements.
    EXPECT_EQ(opened.size(), 2u);
    Application::SetOpenUrlHandler(nullptr);
}

// The "Ad" marker of a house advertisement holds its word with a margin in every language (a
// long word widens the tag), and the game's name and line stop short of the tag.
TEST_F(AdNetworkTest, TheMarkerHoldsItsWordAndTheTextsStopShortOfIt) {
    engine::AdContent::SetHouseAdSource([] {
        return std::vector<engine::HouseAd>{
            {"pictures/a.png", "Alpha", {"A line long enough to run under the marker", ""}, "x"}};
    });
    // Zero means not measured yet. The first pass stores the tag width for "Ad", and the later
    // words are compared with it.
    float shortWidth = 0.f;
    // The fake backend measures text by bytes, so in UTF-8 the seven Cyrillic letters count as 14
    // and make the widest word, ahead of the 11 bytes of "Advertentie".
    for (const char* word : {"Ad", "Реклама", "Advertentie"}) {
        SCOPED_TRACE(word);
        engine::AdContent::SetTextSource([word](engine::AdText which) -> engine::AdLabel {
            return which == engine::AdText::Marker ? engine::AdLabel{word, ""} : engine::AdLabel{};
        });
        auto view = BannerView::Create("banner", AdSize::SmartBanner(), AdPosition::Bottom);
        view->LoadAd(AdRequest{});
        Frames(2);
        GameObject* strip = view->Strip();
        ASSERT_NE(strip, nullptr);
        const float h = strip->GetTransform()->Size().y, stripWidth = strip->GetTransform()->Size().x;
        RectTransform* marker = strip->FindByPath("Marker")->GetTransform();
        auto* markerText = strip->FindByPath("Marker/Text")->GetComponent<Text>();
        ASSERT_EQ(markerText->GetText(), word);
        // The spare width counts both sides together, so each side gets 0.15 of the strip's
        // height. With a strip 150 units high that is 22.5 units a side.
        EXPECT_GE(marker->Size().x - markerText->PreferredWidth(), 0.3f * h) << "a margin on both sides";
        // The marker is placed from the strip's right edge, so its offset is added to the strip's
        // width and its own width taken off. In a strip 1080 units wide, for example, a tag 100
        // wide at offset -10 would start at 970.
        const float markerLeft = stripWidth + marker->AnchoredPosition().x - marker->Size().x;
        for (const char* path : {"Name", "Line"}) {
            RectTransform* t = strip->FindByPath(path)->GetTransform();
            EXPECT_LE(t->AnchoredPosition().x + t->Size().x, markerLeft + 0.01f) << path;
            auto* text = t->GetGameObject()->GetComponent<Text>();
            // The box ending before the tag is not enough, as a long text could still be drawn
            // beyond its box. The preferred width times the fit scale is the width really drawn;
            // the half unit allows for rounding.
            EXPECT_LE(text->PreferredWidth() * text->FitScale(), t->Size().x + 0.5f)
                << path << " drawn in its box";
        }
        if (shortWidth == 0.f) shortWidth = marker->Size().x;
        EXPECT_GE(marker->Size().x, shortWidth) << "never narrower than the short word's tag";
        // Each word gets a new view, so the next pass measures a strip built with the new text
        // source.
        view->Destroy();
        Frame();
    }
}

}  // namespace
