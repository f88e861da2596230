#pragma once
// AdsService: the one entry point through which the game shows advertisements. It knows no network
// itself: it holds an ordered list of wrappers (AdWrapper) and gives every request to the first
// wrapper, in list order, that can serve it (no rotation, no counting, no retry with the next
// wrapper after a failed show). Interstitial pacing is the wrappers' business.
//
// Init (a service start, see BaseService): binds itself for injection as AdsService, runs the base
// start, calls Init on every wrapper in list order, starts the reload cycle and reports success at
// once (it never waits for an advertisement).
//
// Reload cycle: every 5 seconds of game time (the Updater's delayed calls, unscaled off; it stands
// still while game time does) it reschedules itself first, then, when the device has no network,
// logs "Error. Check internet connection!", else calls CheckAvailableAd on every wrapper. The cycle
// runs from Init for the life of the application; without an Updater it cannot be scheduled (an
// error line is logged).
//
// Typical use:
//   if (_adsService->IsRewardAvailable()) _adsService->ShowReward([this] { GiveReward(); }, nullptr);
//   else ShowNoVideoMessage();                // neither callback runs when no wrapper has one
//   _adsService->TryShowInterstitial();       // after a won round; nothing when none may show
//
// Full-screen advertisements that have closed: every wrapper's OnFullScreenAdClosed is raised
// again as the service's OnFullScreenAdClosed (subscribed at Init). A rewarded show may also pass
// a `closed` callback (ShowReward's third argument), run once when that advertisement closes: that
// is where a reward earned meanwhile is presented, once the player sees the game again.
//
// A wrapper that throws (EngineAdWrapper) is contained: the failure is logged, the wrapper counts
// as unable to serve, and nothing escapes into the caller or the tick loop.
// Main thread only. The wrappers are not owned (they are scene components next to the service);
// a wrapper destroyed meanwhile is skipped.
#include <memory>
#include <vector>

#include "ads/AdTypes.h"
#include "core/services/BaseService.h"
#include "engine/base/Event.h"
#include "engine/core/Object.h"

namespace tavik {

class AdWrapper;

class AdsService final : public BaseService {
public:
    // Seconds of game time between two reload passes.
    static constexpr float kReloadPeriod = 5.f;

    void Init(std::shared_ptr<AppData> appData, CompleteCallback callbackComplete) override;

    // The wrappers in priority order (scene data; set before Init).
    void SetWrappers(const std::vector<AdWrapper*>& wrappers);
    std::vector<AdWrapper*> GetWrappers() const;

    bool IsInterstitialAvailable();
    void TryShowInterstitial();
    bool IsRewardAvailable();
    // The first wrapper with a rewarded advertisement shows it with the caller's callbacks; with
    // none, nothing happens and neither callback runs (ask IsRewardAvailable first).
    void ShowReward(AdCallback callbackComplete, AdCallback callbackFail);
    // As above; `closed` runs once, when the shown advertisement has left the screen (after
    // `callbackComplete` when the reward was earned). Dropped when no advertisement was shown or
    // the show failed, and replaced by a later show's.
    void ShowReward(AdCallback callbackComplete, AdCallback callbackFail, AdClosedCallback closed);
    // Interstitial or rewarded, closed by the player or by itself (see above).
    engine::Event<FullScreenAdKind, bool> OnFullScreenAdClosed;
    bool IsShowBanner();
    // Hides a shown banner first, then the first wrapper with a loaded banner shows it.
    // OnRefreshBanner is raised after each of the two steps that acted.
    void ShowBanner();
    // Hides the banner of the first wrapper that shows one (only that one); raises OnRefreshBanner.
    void HideBanner();
    // Height in screen pixels of the first shown banner; 0 when none is shown.
    float GetBannerHeight();
    // The banner is treated as lying at the bottom of the screen.
    bool BannerIsTop() const { return false; }

    // Raised each time the service has shown or hidden a banner.
    engine::Event<> OnRefreshBanner;

protected:
    void OnDestroy() override;

private:
    void CheckInternetConnection();
    void ShowRewardOn(AdCallback callbackComplete, AdCallback callbackFail);
    void OnWrapperAdClosed(FullScreenAdKind kind, bool rewardEarned);

    std::vector<engine::Ref<AdWrapper>> _wrappers;
    std::vector<engine::Ref<AdWrapper>> _listened;  // the wrappers whose closes it hears
    AdClosedCallback _rewardClosed;                 // the pending rewarded show's
};

}  // namespace tavik
