#pragma once
// Full-screen advertisements of the simulated network: InterstitialAd and RewardedAd.
//
//   engine::InterstitialAd::Load("unit-id", AdRequest{}.AddKeyword("k"),
//       [](std::shared_ptr<InterstitialAd> ad, const LoadAdError* error) { ... });
//   if (ad->CanShowAd()) ad->Show();
//
// Load completes after the network's latency (see AdSimulator) with either an ad object and a null
// error, or a null ad and the error; the callback runs on the main thread from the network's
// frame step, at the earliest in the frame after the call, never inside Load.
//
// Show puts a full-screen overlay on the network's top-most canvas (kept across scene changes):
// a dark backdrop, a panel titled "Advertisement" and a close button.
//   Interstitial  the close button becomes usable after AdSimulationSettings::interstitialCloseSeconds.
//   Rewarded      a visible countdown of AdSimulationSettings::rewardedSeconds; the reward callback
//                 of Show runs once, when the countdown ends; the close button is usable at once,
//                 and closing before the end earns nothing (the reward callback never runs).
// An ad can be shown once: afterwards CanShowAd() is false and a second Show reports
// OnAdFullScreenContentFailed ("The ad has already been shown."), as does a Show while another
// full-screen ad is on screen (a Show after Destroy is ignored with a log line).
//
// Notifications (all later-frame, main thread): OnAdFullScreenContentOpened and
// OnAdImpressionRecorded after a successful Show, OnAdClicked when the panel is pressed,
// OnAdFullScreenContentClosed when the overlay closes, OnAdFullScreenContentFailed with an error
// instead of all of these when the show cannot happen. After Destroy nothing more is raised.
//
// Ownership: the caller holds the shared_ptr; the overlay of a shown ad keeps the ad alive until it
// has closed.
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdTypes.h"
#include "engine/base/Event.h"

namespace engine {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdFormat Format() const { return _format; }
    const std::string& AdUnitId() const { return _adUnitId; }
    // Never shown and not destroyed (a Show while another full-screen ad is on screen still fails).
    bool CanShowAd() const;
    bool WasShown() const { return _shown; }
    bool IsDestroyed() const { return _destroyed; }
    // Ends the ad: no notification is raised after it and it can no longer be shown. An ad on
    // screen stays until the player closes it (its reward and closed notifications still arrive)
    // and ends then.
    void Destroy();
    const ResponseInfo& GetResponseInfo() const { return _responseInfo; }

    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<const AdError&> OnAdFullScreenContentFailed;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;

    // Network use: the overlay reports the player's actions.
    void OverlayClicked();
    void OverlayRewardEarned();
    void OverlayClosed();
    // The overlay went away without the player (engine shutdown, simulator reset): no notification.
    void OverlayDropped();

protected:
    FullScreenAd(AdFormat format, std::string adUnitId, ResponseInfo info)
        : _format(format), _adUnitId(std::move(adUnitId)), _responseInfo(std::move(info)) {}
    // Shows the overlay or reports why it cannot (later frame).
    void ShowInternal(std::function<void(const Reward&)> rewardCallback);

private:
    AdFormat _format;
    std::string _adUnitId;
    ResponseInfo _responseInfo;
    bool _shown = false;
    bool _onScreen = false;
    bool _destroyed = false;
    bool _destroyAfterClose = false;
    bool _rewardGiven = false;
    std::function<void(const Reward&)> _rewardCallback;
};

class InterstitialAd final : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd> ad, const LoadAdError* error)>;
    static void Load(std::string adUnitId, const AdRequest& request, LoadCallback callback);

    void Show();

    // Network use.
    InterstitialAd(std::string adUnitId, ResponseInfo info)
        : FullScreenAd(AdFormat::Interstitial, std::move(adUnitId), std::move(info)) {}
};

class RewardedAd final : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, const LoadAdError* error)>;
    static void Load(std::string adUnitId, const AdRequest& request, LoadCallback callback);

    // `userEarnedReward` runs once, in a later frame, when the countdown has ended; never when the
    // overlay is closed earlier or the show fails. May be empty.
    void Show(std::function<void(const Reward&)> userEarnedReward);

    // Network use.
    RewardedAd(std::string adUnitId, ResponseInfo info)
        : FullScreenAd(AdFormat::Rewarded, std::move(adUnitId), std::move(info)) {}
};

}  // namespace engine
