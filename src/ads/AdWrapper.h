#pragma once
// AdWrapper: the contract through which AdsService drives one advertising network. A component set
// up in the scene next to the service; only the service calls these operations, on the main thread.
//
//   Init                     once, at the service's start, in list order: create the network
//                            objects and start the first loads.
//   IsInterstitialAvailable  an interstitial is loaded and may be shown now (the wrapper's pacing).
//   ShowInterstitial         shows it; no callback.
//   IsRewardAvailable        a rewarded advertisement is loaded.
//   ShowReward               shows it; later `callbackComplete` when the reward is earned, or
//                            `callbackFail` when it cannot be shown. Either may be empty; neither
//                            runs when the player closes the advertisement early.
//   IsBannerAvailable        a banner is loaded.
//   IsShowBanner             the banner counts as on screen.
//   ShowBanner / HideBanner  shows or hides the loaded banner.
//   GetBannerHeight          banner height in screen pixels; 0 when there is none.
//   CheckAvailableAd         reloads every kind that is not ready (every 5 s while online).
//
// And one notification, raised by the wrapper itself:
//   OnFullScreenAdClosed     a full-screen advertisement this wrapper showed has left the screen
//                            (closed by the player, or by itself), with its kind and whether a
//                            rewarded one earned its reward; after that reward's callback. Not
//                            raised for a show that failed. The simulated network's wrapper raises
//                            it from the advertisement's "full-screen content closed"; a wrapper
//                            over a real SDK raises it from the SDK's notification of that name.
//                            Main thread; the service listens (AdsService::OnFullScreenAdClosed).
#include "ads/AdTypes.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace tavik {

class AdWrapper : public engine::Component {
public:
    virtual void Init() = 0;
    virtual bool IsInterstitialAvailable() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardAvailable() = 0;
    virtual void ShowReward(AdCallback callbackComplete, AdCallback callbackFail) = 0;
    virtual bool IsBannerAvailable() = 0;
    virtual bool IsShowBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual float GetBannerHeight() = 0;
    virtual void CheckAvailableAd() = 0;

    engine::Event<FullScreenAdKind, bool> OnFullScreenAdClosed;
};

}  // namespace tavik
