#pragma once
// AdSimulator: scripts the simulated advertising network for tests, tools and automated runs, and
// lets them act as the player on its overlays. Main-thread only; the settings are process-wide and
// outlive engines (Reset() returns everything to the defaults).
//
//   AdSimulator::SetLatency(0.f);                                  // loads complete next frame
//   AdSimulator::FailNextLoad(AdFormat::Rewarded, "No fill.");     // one scripted failure
//   engine::Application::SetInternetReachability(NotReachable);    // every load fails: no network
//   AdSimulator::Settings().autoCloseSeconds = 2.f;                 // overlays close by themselves
//   AdSimulator::PressClose();                                     // the player's close button
#include <cstdint>
#include <string>

#include "engine/ads/AdTypes.h"

namespace engine {

struct AdSimulationSettings {
    // Each load takes a uniformly random latency in [min, max] seconds of real time.
    float minLatencySeconds = 0.5f;
    float maxLatencySeconds = 1.5f;
    // Seconds before an interstitial's close button can be used.
    float interstitialCloseSeconds = 3.f;
    // Length of a rewarded ad's countdown; the reward is earned when it ends.
    float rewardedSeconds = 10.f;
    // When >= 0, a full-screen overlay closes by itself after this many seconds of real time (as
    // if the player pressed close then): for headless and scripted runs. A rewarded ad closed so
    // before its countdown ends earns nothing. Negative: the overlay waits for the player.
    float autoCloseSeconds = -1.f;
    // The reward handed to the earned-reward callback.
    std::string rewardType = "coins";
    double rewardAmount = 1.0;
    // Banner height in pixels; 0 or less: from the ad size and the screen.
    float bannerHeightPixels = 0.f;
};

class AdSimulator {
public:
    static AdSimulationSettings& Settings();
    // Both latency bounds at once (negative values become 0).
    static void SetLatency(float seconds);

    // Queues a failure for the next load of this format (one per call, in order); the load reports
    // LoadAdError with `message` after the usual latency.
    static void FailNextLoad(AdFormat format, std::string message);
    // Queues a failure for the next Show of this format: OnAdFullScreenContentFailed with `message`.
    static void FailNextShow(AdFormat format, std::string message);
    // Scripted failures still waiting.
    static size_t PendingLoadFailures(AdFormat format);

    // The full-screen overlay on screen, if any.
    static bool IsFullScreenShowing();
    static AdFormat FullScreenFormat();     // Interstitial when none is showing
    static float FullScreenSecondsShown();  // real seconds since it opened
    static float RewardSecondsLeft();       // rewarded countdown left (0 when none)
    static bool IsCloseAvailable();
    // Acts as the player on the overlay. Return false when there is no overlay or the button cannot
    // be used yet.
    static bool PressClose();
    static bool PressAd();
    // Presses the first banner strip on screen; false when none is.
    static bool PressBanner();

    // Banner strips drawn now.
    static int VisibleBannerCount();
    // Loads started per format since the last Reset, and the request of the latest one.
    static int LoadCount(AdFormat format);
    static AdRequest LastRequest(AdFormat format);
    // Callbacks and load results not yet delivered.
    static size_t PendingCallbackCount();

    // Settings for headless and scripted runs of the game: loads take `latencySeconds` exactly
    // (reproducible) and every full-screen overlay closes by itself. With `rewardedCompletes` that
    // happens just after the rewarded countdown (the reward is earned), otherwise halfway through
    // it (closed early, nothing earned); interstitials close at the same moment.
    static void ConfigureForAutomatedRuns(bool rewardedCompletes = true, float latencySeconds = 0.5f);

    // Defaults back, scripted failures and counters cleared, the request configuration, the pause
    // option and the initialisation state dropped, pending work dropped, the overlay closed.
    static void Reset();
};

}  // namespace engine
